#include "picture/picture_input.h"

namespace korvel {

std::optional<View> viewFromName(std::string_view name) {
    if (name == "model") return View::Model;
    if (name == "deformed") return View::Deformed;
    if (name == "M") return View::Moment;
    if (name == "V") return View::Shear;
    if (name == "N") return View::Axial;
    if (name == "reactions") return View::Reactions;
    return std::nullopt;
}

std::string viewCaption(View v) {
    switch (v) {
        case View::Model:
            return "结构";
        case View::Deformed:
            return "变形";
        case View::Moment:
            return "弯矩图";
        case View::Shear:
            return "剪力图";
        case View::Axial:
            return "轴力图";
        case View::Reactions:
            return "支座反力";
    }
    return "";
}

bool viewAvailable(const PictureInput& input, View v) {
    if (v == View::Model) return true;
    if (v == View::Deformed && input.mechanism) return true;
    return input.results.computed;
}

}  // namespace korvel
