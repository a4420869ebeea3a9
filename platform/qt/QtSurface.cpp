#include "platform/qt/QtSurface.h"

#include "model/FocusMark.h"
#include "platform/qt/Colours.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Pictures.h"

#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>

namespace korvello::platform {

namespace {

// Runs kept for a window: more than all its pages' lines together; past
// it, runs no longer shown (the clock's earlier minutes) are let go.
constexpr qsizetype kMostRuns = 2000;

// Pixels an op paints over whatever lay beneath: a fill, or the shown part
// of a picture, which has no transparent pixels. Empty for the others.
Rect opaqueRect(const PaintOp& op)
{
    if (std::holds_alternative<FillOp>(op) || std::holds_alternative<PictureOp>(op))
        return opBounds(op);
    return {};
}

// Whether `outer` holds every pixel of `inner`, which has some.
bool covers(const QRect& outer, const QRect& inner)
{
    return !inner.isEmpty() && inner.left() >= outer.left() && inner.top() >= outer.top() &&
           inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

// Device pixels round a line box that its glyphs' ink may reach: accents,
// descenders, overhangs.
int inkMargin(double lineHeight) { return int(std::ceil(lineHeight) / 2) + 2; }

// The smallest rectangle that holds every pixel of `image` that is not
// wholly transparent; one pixel for an image without any.
QRect inkBounds(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    return right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The numbers first, as their bytes, each at its own place; then the
// names, the face ending at its zero byte.
template <typename Number>
    requires std::is_arithmetic_v<Number>
void append(QByteArray& key, Number number)
{
    key.append(reinterpret_cast<const char*>(&number), qsizetype(sizeof number));
}

void append(QByteArray& key, std::string_view text) { key.append(text.data(), qsizetype(text.size())); }

QByteArray runKey(const TextOp& op, double ratio)
{
    QByteArray key;
    key.reserve(qsizetype(64 + op.text.size()));
    for (const double number : {op.font.points, op.rightBy, op.downBy, ratio})
        append(key, number);
    for (const int number : {int(op.font.bold), op.colour.red, op.colour.green, op.colour.blue, int(op.turned)})
        append(key, number);
    append(key, op.font.face);
    key += '\0';
    append(key, std::string_view(op.text));
    return key;
}

QByteArray pictureKey(const PictureOp& op)
{
    QByteArray key;
    for (const int number : {op.part.left, op.part.top, op.part.width, op.part.height, op.rect.width, op.rect.height})
        append(key, number);
    append(key, op.picture);
    return key;
}

struct KnownAdvances {
    Font font;
    std::map<std::string, double, std::less<>> byText;
};

// Only strings and numbers: nothing of Qt's outlives the application here.
std::vector<std::unique_ptr<KnownAdvances>>& knownAdvances()
{
    static std::vector<std::unique_ptr<KnownAdvances>> known;
    return known;
}

} // namespace

QtMeasure::Face& QtMeasure::face(const Font& font)
{
    for (const auto& each : faces_)
        if (each->described == font)
            return *each;
    auto& known = knownAdvances();
    auto advances = std::find_if(known.begin(), known.end(), [&font](const auto& each) { return each->font == font; });
    if (advances == known.end())
        advances = known.insert(known.end(), std::make_unique<KnownAdvances>(KnownAdvances{font, {}}));
    const QFont qfont = toQFont(font);
    faces_.push_back(std::make_unique<Face>(Face{font, qfont, QFontMetricsF(qfont), (*advances)->byText}));
    return *faces_.back();
}

double QtMeasure::advance(const Font& font, std::string_view text, bool)
{
    Face& shaped = face(font);
    auto known = shaped.advances.find(text);
    if (known == shaped.advances.end())
        known = shaped.advances.emplace(std::string(text), shaped.metrics.horizontalAdvance(toQString(text))).first;
    return known->second * ratio_;
}

double QtMeasure::lineHeight(const Font& font)
{
    const QFontMetricsF& metrics = face(font).metrics;
    return (metrics.ascent() + metrics.descent()) * ratio_;
}

Rect QtMeasure::inkBox(const TextOp& run)
{
    const int width = int(std::ceil(advance(run.font, run.text)));
    const double height = lineHeight(run.font);
    const int margin = inkMargin(height);
    const int across = int(std::ceil(height));
    const Rect box = run.turned ? Rect{run.origin.x - across, run.origin.y, across, width}
                                : Rect{run.origin.x, run.origin.y, width, across};
    return {box.left - margin, box.top - margin, box.width + 2 * margin, box.height + 2 * margin};
}

Rect QtMeasure::reach(const TextOp& run) { return intersect(inkBox(run), run.clip); }

double QtMeasure::inkBottom(const Font& font, std::string_view text)
{
    const QFontMetricsF& metrics = face(font).metrics;
    return metrics.ascent() + metrics.tightBoundingRect(toQString(text)).bottom();
}

void QtSurface::setList(std::vector<PaintOp> ops, const std::vector<Rect>& labelText, double ratio,
                        QtMeasure& measure)
{
    ops_ = std::move(ops);
    ratio_ = ratio;
    listed_.assign(ops_.size(), {});
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        Listed& listed = listed_[i];
        listed.bounds = toQRect(opBounds(ops_[i]));
        if (const auto* shown = std::get_if<PictureOp>(&ops_[i])) {
            listed.key = pictureKey(*shown);
        } else if (const auto* line = std::get_if<TextOp>(&ops_[i])) {
            const QRect clip = toQRect(line->clip);
            listed.key = runKey(*line, ratio);
            listed.labelLine = std::any_of(labelText.begin(), labelText.end(),
                                           [&clip](const Rect& label) { return toQRect(label).contains(clip); });
            listed.unclipped = toQRect(measure.inkBox(*line));
            listed.bounds = listed.unclipped & clip;
        }
    }
    // What a later opaque op covers wholly is not drawn: a text run or a
    // picture under one (the lesson book under the welcome panel) is not
    // made either.
    std::vector<QRect> above;
    for (std::size_t i = ops_.size(); i-- > 0;) {
        Listed& listed = listed_[i];
        if (std::holds_alternative<TextOp>(ops_[i]) || std::holds_alternative<PictureOp>(ops_[i]))
            listed.seen = std::none_of(above.begin(), above.end(),
                                       [&listed](const QRect& over) { return covers(over, listed.bounds); });
        if (const QRect opaque = toQRect(opaqueRect(ops_[i])); listed.seen && !opaque.isEmpty())
            above.push_back(opaque);
    }
    // A large fill is cut to what shows of it, so that a pixel is filled
    // about once, as where widgets cover their parents; working out the
    // small ones would cost more than filling them.
    const auto large = [](const QRect& rect) { return rect.width() * rect.height() >= 64 * 64; };
    QRegion largeAbove;
    for (std::size_t i = ops_.size(); i-- > 0;) {
        const QRect opaque = toQRect(opaqueRect(ops_[i]));
        if (!listed_[i].seen || !large(opaque))
            continue;
        if (std::holds_alternative<FillOp>(ops_[i])) {
            listed_[i].shows = QRegion(opaque) - largeAbove;
            listed_[i].seen = !listed_[i].shows.isEmpty();
        }
        largeAbove += opaque;
    }
    // Each focus dot in the colour it stands out in, grouped by colour.
    for (std::size_t i = 0; i < ops_.size(); ++i)
        if (const auto* dots = std::get_if<DotsOp>(&ops_[i]))
            for (const Point dot : dots->dots) {
                const QColor colour = toQColor(dots->colour ? *dots->colour : focusDotOver(beneath(i, dot)));
                auto& groups = listed_[i].dots;
                auto group = std::find_if(groups.begin(), groups.end(),
                                          [&colour](const auto& each) { return each.first == colour; });
                if (group == groups.end())
                    group = groups.insert(groups.end(), {colour, {}});
                group->second << QPoint(dot.x, dot.y);
            }
}

void QtSurface::run(QPainter& painter, const QRegion& region, QtMeasure& measure)
{
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        const PaintOp& op = ops_[i];
        const Listed& listed = listed_[i];
        if (!listed.seen || !region.intersects(listed.bounds))
            continue;
        if (const auto* fill = std::get_if<FillOp>(&op); fill && listed.shows.isEmpty())
            painter.fillRect(listed.bounds, toQColor(fill->colour));
        else if (fill)
            for (const QRect& part : listed.shows)
                painter.fillRect(part, toQColor(fill->colour));
        else if (const auto* shown = std::get_if<PictureOp>(&op))
            picture(painter, *shown, listed);
        else if (const auto* line = std::get_if<TextOp>(&op); line && listed.labelLine)
            labelLine(painter, *line, listed, measure);
        else if (line)
            caption(painter, *line, listed, measure);
        else
            dots(painter, listed);
    }
}

const QImage& QtSurface::enlarged(const PictureOp& op, const QByteArray& key)
{
    auto known = pictures_.find(key);
    if (known == pictures_.end()) {
        known = pictures_.insert(
            key, enlargedPicture(pictureImage(op.picture, op.part), QSize(op.rect.width, op.rect.height)));
    }
    return *known;
}

void QtSurface::picture(QPainter& painter, const PictureOp& op, const Listed& listed)
{
    const QImage& image = enlarged(op, listed.key);
    if (!image.isNull())
        painter.drawImage(listed.bounds.topLeft(), image, listed.bounds.translated(-op.rect.left, -op.rect.top));
}

const QtSurface::Run& QtSurface::run(const TextOp& op, const QByteArray& key, QtMeasure& measure)
{
    const double ratio = ratio_;
    if (const auto known = runs_.constFind(key); known != runs_.constEnd())
        return *known;
    if (runs_.size() >= kMostRuns)
        runs_.clear();

    const QFont& font = measure.qfont(op.font);
    const QString text = toQString(op.text);
    const double width = std::ceil(measure.advance(op.font, op.text));
    const double height = measure.lineHeight(op.font);
    const int margin = inkMargin(height);
    const QSize box{int(width), int(std::ceil(height))};
    // Drawn at the screen's pixel ratio, then tagged as device pixels.
    QImage drawn(box + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
        QPainter drawing(&drawn);
        drawing.setPen(toQColor(op.colour));
        drawing.setFont(font);
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(int(text.size()));
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // Qt places a centred label line at half the spare width rounded
        // down to its 1/64 of a pixel.
        const double right = std::floor(op.rightBy * 64) / 64;
        layout.draw(&drawing, QPointF((margin + right) / ratio, (margin + op.downBy) / ratio));
    }
    drawn.setDevicePixelRatio(1);
    // Only the pixels with ink are kept: they are all a paint blends.
    const QRect ink = inkBounds(drawn);
    const Run made{drawn.copy(ink), ink.topLeft() - QPoint(margin, margin)};
    return *runs_.insert(key, made);
}

void QtSurface::labelLine(QPainter& painter, const TextOp& op, const Listed& listed, QtMeasure& measure)
{
    const Run& drawn = run(op, listed.key, measure);
    const QPoint topLeft = QPoint(op.origin.x, op.origin.y) + drawn.at;
    const QRect shown = QRect(topLeft, drawn.image.size()) & toQRect(op.clip);
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), drawn.image, shown.translated(-topLeft));
}

void QtSurface::caption(QPainter& painter, const TextOp& op, const Listed& listed, QtMeasure& measure)
{
    auto known = captions_.find(listed.key);
    if (known == captions_.end()) {
        if (captions_.size() >= kMostRuns)
            captions_.clear();
        QStaticText made(toQString(op.text));
        made.setTextFormat(Qt::PlainText);
        made.prepare(QTransform(), measure.qfont(op.font));
        known = captions_.insert(listed.key, made);
    }
    const QRect clip = toQRect(op.clip);
    const bool cut = !clip.contains(listed.unclipped);
    if (cut)
        painter.setClipRect(clip);
    painter.setPen(toQColor(op.colour));
    // The painter's font is the one a static text is drawn in.
    painter.setFont(measure.qfont(op.font));
    // From the whole device pixel at the origin, in logical pixels.
    const QTransform device = painter.worldTransform();
    QTransform place = device;
    place.translate(op.origin.x, op.origin.y);
    place.scale(ratio_, ratio_);
    if (op.turned)
        place.rotate(90);
    painter.setWorldTransform(place);
    painter.drawStaticText(QPointF(op.rightBy / ratio_, op.downBy / ratio_), *known);
    painter.setWorldTransform(device);
    if (cut)
        painter.setClipping(false);
}

Rgb QtSurface::beneath(std::size_t before, Point dot)
{
    for (std::size_t i = before; i-- > 0;) {
        if (const auto* fill = std::get_if<FillOp>(&ops_[i]); fill && fill->rect.contains(dot))
            return fill->colour;
        if (const auto* shown = std::get_if<PictureOp>(&ops_[i]);
            shown && intersect(shown->rect, shown->clip).contains(dot)) {
            const QImage& image = enlarged(*shown, listed_[i].key);
            if (!image.isNull())
                return toRgb(image.pixelColor(dot.x - shown->rect.left, dot.y - shown->rect.top));
        }
    }
    return {};
}

void QtSurface::dots(QPainter& painter, const Listed& listed)
{
    for (const auto& [colour, dots] : listed.dots) {
        // One device pixel each.
        painter.setPen(QPen(colour, 0));
        painter.drawPoints(dots);
    }
}

} // namespace korvello::platform
