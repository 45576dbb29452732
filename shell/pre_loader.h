// Marks the one preloader object the menu copies at its first start; it has no behaviour of
// its own and lives as long as the scene.
#pragma once

#include "platform/scene.h"

class PreLoader : public platform::Component {};
