#pragma once
// The Qt binding's surface: a window's paint list (model/Paint.h) run on a
// QPainter in the window's device pixels, and the measure of text the list
// is built with. Text runs and enlarged pictures are made once and kept: a
// page turn repaints every label of the page, and shaping and drawing text
// anew is most of what that would cost.

#include "model/Paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QStaticText>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace korvello::platform {

// Qt's measure of the program's fonts: the advances of runs as Qt lays
// them out, in the window's device pixels. Advances are kept for the whole
// run of the program, for every window: a label's lines are measured again
// on every paint, and the captions prepared while the splash shows
// (platform/qt/Captions.h) are measured once for the main window.
class QtMeasure final : public TextMeasure {
public:
    // Device pixels to the logical one.
    explicit QtMeasure(double ratio = 1) : ratio_(ratio) {}
    void setRatio(double ratio) { ratio_ = ratio; }
    double advance(const Font& font, std::string_view text, bool turned = false) override;
    double lineHeight(const Font& font) override;
    // Qt's font for the described one.
    const QFont& qfont(const Font& font) { return face(font).font; }
    // Logical pixels from the top of a line to the lowest ink of `text`.
    double inkBottom(const Font& font, std::string_view text);

private:
    using Advances = std::map<std::string, double, std::less<>>;
    struct Face {
        Font described;
        QFont font;
        QFontMetricsF metrics;
        Advances& advances; // logical pixels, by text
    };
    Face& face(const Font& font);

    std::vector<std::unique_ptr<Face>> faces_;
    double ratio_;
};

// Labels draw each line through a transparent layer made once, the other
// texts (tab captions, the status bar's panels) straight onto the window:
// the two blend a glyph's edge with the ground a shade apart here and there,
// and each keeps the look it has always had on this desktop.
class QtSurface {
public:
    // Runs the ops of `ops` that meet `region` and that no later op covers,
    // on `painter`, whose coordinates are device pixels; `ratio` is the
    // device's to the logical pixel. A text run cut to a clip within one of
    // `labelText`, the labels' text rectangles, is a label's line. Device
    // pixels.
    void run(QPainter& painter, const std::vector<PaintOp>& ops, const QRegion& region,
             const std::vector<Rect>& labelText, double ratio, QtMeasure& measure);

private:
    // A label's line drawn once into a transparent pixmap of whole device
    // pixels, at its place's fraction of a pixel; `at` is the device pixel
    // its top-left goes to, counted from the op's origin.
    struct Run {
        QPixmap pixmap;
        QPoint at;
    };

    void picture(QPainter& painter, const PictureOp& op);
    void labelLine(QPainter& painter, const TextOp& op, double ratio, QtMeasure& measure);
    void caption(QPainter& painter, const TextOp& op, double ratio, QtMeasure& measure);
    void dots(QPainter& painter, const std::vector<PaintOp>& ops, std::size_t index);
    const QImage& enlarged(const PictureOp& op);
    const Run& run(const TextOp& op, double ratio, QtMeasure& measure);
    // The colour the list has painted at `dot` before op `before`: the last
    // fill or picture beneath it.
    Rgb beneath(const std::vector<PaintOp>& ops, std::size_t before, Point dot);

    QHash<QByteArray, QImage> pictures_;
    QHash<QByteArray, Run> runs_;
    // Any other run, laid out once.
    QHash<QByteArray, QStaticText> captions_;
};

} // namespace korvello::platform
