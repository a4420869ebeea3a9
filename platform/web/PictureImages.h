#pragma once
// A paint list's pictures (model/Paint.h, PictureOp) onto a canvas, from
// the pixels the program decoded itself (Pictures.h), scaled by the core's
// rule (model/PictureScaling.h).

#include "model/Paint.h"
#include "platform/web/Pictures.h"

#include <map>
#include <string_view>
#include <tuple>

namespace korvello::web {

// The pictures as a canvas copies them: each part of a picture at each
// drawn size scaled by the core's rule. The first time it is drawn its
// pixels go straight onto the canvas; drawn again, it is made an image of
// the page once, then copied pixel for pixel wherever it is drawn. A picture
// seen once (the splash, the sponsorship page) costs no image of its own.
class PictureImages {
public:
    explicit PictureImages(const Pictures& pictures) : pictures_(pictures) {}
    // Draws the part of the op's rectangle within `drawn`, device pixels of
    // the canvas; nothing until the picture has arrived.
    void draw(const PictureOp& op, const Rect& drawn);
    // Arrived, or refused and drawn blank.
    bool settled(std::string_view picture) const { return pictures_.settled(picture); }

private:
    using Key = std::tuple<std::string_view, int, int, int, int, int, int>;
    const Pictures& pictures_;
    std::map<Key, int> made_; // the page's image; -1 when drawn once only
};

} // namespace korvello::web
