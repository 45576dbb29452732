# The engine seam: scene, components, timed sequences, UI, resources, animation, audio and the
# driver interface. No SDL here: the drivers (platform/sdl, platform/headless) build on it.
add_library(platform_engine
  ${CMAKE_CURRENT_LIST_DIR}/animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/focus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internal/pointer_router.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_rect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internal/timers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui.cpp)
target_link_libraries(platform_engine PUBLIC platform_core)
# Where Resources looks by default: the generated assets of this build, and the repository's
# assets/ folder whose files replace generated ones.
target_compile_definitions(platform_engine PRIVATE
  CASINO_ASSET_DIR="${CASINO_ASSET_DIR}"
  CASINO_ASSET_OVERRIDE_DIR="${PROJECT_SOURCE_DIR}/assets")
