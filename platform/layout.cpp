/*
 * Sorts windows into phone and regular, and swaps an object between its own values and its phone
 * look. Awake saves the object's own value for whatever the phone look sets, then has Apply write
 * the set that fits the scene's class. Later calls to Apply switch between the two saved sets.
 */
#include "platform/layout.h"

#include <algorithm>
#include <utility>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

LayoutClass LayoutClassFor(Vec2 screenPixels, float pixelsPerPoint) {
    const float shortSide = std::min(screenPixels.x, screenPixels.y);
    // 1170 x 2532 pixels at 3 per point make 390 points: Phone. Without a positive scale, pixels
    // count as points.
    const float points = pixelsPerPoint > 0 ? shortSide / pixelsPerPoint : shortSide;
    return points > 0 && points < kPhoneShortSidePoints ? LayoutClass::Phone : LayoutClass::Regular;
}

void PhoneLayout::Awake() {
    GameObject& object = gameObject();
    Text* text = object.GetComponent<Text>();
    Look& own = own_.look;
    if (phone_.position) own.position = Vec2{object.localPosition.x, object.localPosition.y};
    if (phone_.size) own.size = object.size;
    if (phone_.scale) own.scale = object.localScale;
    if (phone_.fontSize && text != nullptr) own.fontSize = text->fontSize;
    // Both are saved if either is set, since Apply overwrites both.
    if ((phone_.text || phone_.words) && text != nullptr) {
        own.text = text->text;
        own.words = text->words;
    }
    own_.anchor = object.anchor;
    Apply(scene().layoutClass());
}

void PhoneLayout::Apply(LayoutClass layout) {
    // Empty until Awake, so the first call always writes.
    if (applied_ == layout) return;
    applied_ = layout;
    const bool phone = layout == LayoutClass::Phone;
    const Look& look = phone ? phone_ : own_.look;
    GameObject& object = gameObject();
    if (look.position) {
        object.localPosition.x = look.position->x;
        object.localPosition.y = look.position->y;
    }
    if (look.size) object.size = *look.size;
    if (look.scale) object.localScale = *look.scale;
    if (Text* text = object.GetComponent<Text>()) {
        if (look.fontSize) text->fontSize = *look.fontSize;
        if (look.words) {
            text->Say(look.words);
        } else if (look.text) {
            text->text = *look.text;
            text->words = {};
        }
    }
    // Tests the phone look both ways, because the object's own anchor may be none and that must
    // come back too.
    if (phone_.anchor) object.anchor = phone ? phone_.anchor : own_.anchor;
}

PhoneLayout& OnPhone(GameObject& object, PhoneLayout::Look phone) {
    return object.AddComponent<PhoneLayout>(std::move(phone));
}

}  // namespace platform
