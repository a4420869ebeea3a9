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
#include <QPolygon>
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
    // The run's line box and the ink its glyphs may put round it, cut to
    // its clip.
    Rect reach(const TextOp& run) override;
    // The same before the cut.
    Rect inkBox(const TextOp& run);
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
    // The list to run, made at `ratio` device pixels to the logical one, and
    // the labels' text rectangles: a text run cut to a clip within one of
    // them is a label's line. Device pixels.
    void setList(std::vector<PaintOp> ops, const std::vector<Rect>& labelText, double ratio, QtMeasure& measure);
    // Runs the ops of the list that meet `region` and that no later op
    // covers, on `painter`, whose coordinates are device pixels.
    void run(QPainter& painter, const QRegion& region, QtMeasure& measure);
    const std::vector<PaintOp>& ops() const { return ops_; }

private:
    // What the surface knows of each op of its list.
    struct Listed {
        QRect bounds;           // the device pixels it may change
        bool seen = true;       // no later op covers it
        bool labelLine = false; // a text run of a label
        QByteArray key;         // a text run's or a picture's, for the made ones
        QRect unclipped;        // a text run's line box and the ink round it
        std::vector<std::pair<QColor, QPolygon>> dots; // a focus mark's, by colour
        QRegion shows; // a large fill's part no later op covers; empty for a small one
    };
    // A label's line drawn once into a transparent image of whole device
    // pixels, at its place's fraction of a pixel, and cut to its ink; `at`
    // is the device pixel its top-left goes to, counted from the op's
    // origin.
    struct Run {
        QImage image;
        QPoint at;
    };

    void picture(QPainter& painter, const PictureOp& op, const Listed& listed);
    void labelLine(QPainter& painter, const TextOp& op, const Listed& listed, QtMeasure& measure);
    void caption(QPainter& painter, const TextOp& op, const Listed& listed, QtMeasure& measure);
    void dots(QPainter& painter, const Listed& listed);
    const QImage& enlarged(const PictureOp& op, const QByteArray& key);
    const Run& run(const TextOp& op, const QByteArray& key, QtMeasure& measure);
    // The colour the list has painted at `dot` before op `before`: the last
    // fill or picture beneath it.
    Rgb beneath(std::size_t before, Point dot);

    std::vector<PaintOp> ops_;
    std::vector<Listed> listed_;
    double ratio_ = 1;
    QHash<QByteArray, QImage> pictures_;
    QHash<QByteArray, Run> runs_;
    // Any other run, laid out once.
    QHash<QByteArray, QStaticText> captions_;
};

} // namespace korvello::platform
