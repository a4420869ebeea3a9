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

namespace korvello::platform {

namespace {

// Runs kept for a window: more than all its pages' lines together; past
// it, runs no longer shown (the clock's earlier minutes) are let go.
constexpr qsizetype kMostRuns = 2000;

bool contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Pixels an op paints over whatever lay beneath: a fill, or the shown part
// of a picture, which has no transparent pixels. Empty for the others.
Rect opaqueRect(const PaintOp& op)
{
    if (std::holds_alternative<FillOp>(op) || std::holds_alternative<PictureOp>(op))
        return opBounds(op);
    return {};
}

// The ops that a later opaque op leaves some pixel of: a text run or a
// picture wholly under a panel that covers it (the welcome panel over the
// lesson book) is neither drawn nor made.
std::vector<bool> seenOps(const std::vector<PaintOp>& ops)
{
    std::vector<bool> seen(ops.size(), true);
    std::vector<Rect> above;
    for (std::size_t i = ops.size(); i-- > 0;) {
        const PaintOp& op = ops[i];
        if (std::holds_alternative<TextOp>(op) || std::holds_alternative<PictureOp>(op)) {
            const Rect bounds = opBounds(op);
            for (const Rect& over : above)
                if (contains(over, bounds)) {
                    seen[i] = false;
                    break;
                }
        }
        if (const Rect opaque = opaqueRect(op); seen[i] && opaque.width > 0 && opaque.height > 0)
            above.push_back(opaque);
    }
    return seen;
}

void appendNumber(QByteArray& key, double number)
{
    key += QByteArray::number(number);
    key += '\x1f';
}

QByteArray runKey(const TextOp& op, double ratio)
{
    QByteArray key(op.text.data(), qsizetype(op.text.size()));
    key += '\x1f';
    key += QByteArray(op.font.face.data(), qsizetype(op.font.face.size()));
    key += '\x1f';
    for (const double number : {op.font.points, double(op.font.bold), double(op.colour.red),
                                double(op.colour.green), double(op.colour.blue), op.rightBy, op.downBy, ratio,
                                double(op.turned)})
        appendNumber(key, number);
    return key;
}

QByteArray pictureKey(const PictureOp& op)
{
    QByteArray key(op.picture.data(), qsizetype(op.picture.size()));
    key += '\x1f';
    for (const int number : {op.part.left, op.part.top, op.part.width, op.part.height, op.rect.width, op.rect.height})
        appendNumber(key, number);
    return key;
}

} // namespace

namespace {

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

double QtMeasure::inkBottom(const Font& font, std::string_view text)
{
    const QFontMetricsF& metrics = face(font).metrics;
    return metrics.ascent() + metrics.tightBoundingRect(toQString(text)).bottom();
}

void QtSurface::run(QPainter& painter, const std::vector<PaintOp>& ops, const QRegion& region,
                    const std::vector<Rect>& labelText, double ratio, QtMeasure& measure)
{
    const std::vector<bool> seen = seenOps(ops);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const PaintOp& op = ops[i];
        if (!seen[i] || !region.intersects(toQRect(opBounds(op))))
            continue;
        if (const auto* fill = std::get_if<FillOp>(&op))
            painter.fillRect(toQRect(fill->rect), toQColor(fill->colour));
        else if (const auto* shown = std::get_if<PictureOp>(&op))
            picture(painter, *shown);
        else if (const auto* line = std::get_if<TextOp>(&op);
                 line && std::any_of(labelText.begin(), labelText.end(),
                                     [line](const Rect& label) { return contains(label, line->clip); }))
            labelLine(painter, *line, ratio, measure);
        else if (line)
            caption(painter, *line, ratio, measure);
        else
            dots(painter, ops, i);
    }
}

const QImage& QtSurface::enlarged(const PictureOp& op)
{
    const QByteArray key = pictureKey(op);
    auto known = pictures_.find(key);
    if (known == pictures_.end()) {
        known = pictures_.insert(
            key, enlargedPicture(pictureImage(op.picture, op.part), QSize(op.rect.width, op.rect.height)));
    }
    return *known;
}

void QtSurface::picture(QPainter& painter, const PictureOp& op)
{
    const QImage& image = enlarged(op);
    const Rect shown = intersect(op.rect, op.clip);
    if (image.isNull() || shown.width <= 0 || shown.height <= 0)
        return;
    painter.drawImage(QPoint(shown.left, shown.top), image,
                      QRect(shown.left - op.rect.left, shown.top - op.rect.top, shown.width, shown.height));
}

const QtSurface::Run& QtSurface::run(const TextOp& op, double ratio, QtMeasure& measure)
{
    const QByteArray key = runKey(op, ratio);
    if (const auto known = runs_.constFind(key); known != runs_.constEnd())
        return *known;
    if (runs_.size() >= kMostRuns)
        runs_.clear();

    const QFont& font = measure.qfont(op.font);
    const QString text = toQString(op.text);
    const double width = std::ceil(measure.advance(op.font, op.text));
    const double height = std::ceil(measure.lineHeight(op.font));
    // Room for ink past the line box: accents, descenders, overhangs.
    const int margin = int(height / 2) + 2;
    const QSize box{int(width), int(height)};
    Run made{QPixmap(box + QSize(2 * margin, 2 * margin)), {}};
    // Drawn at the screen's pixel ratio, then tagged as device pixels.
    made.pixmap.setDevicePixelRatio(ratio);
    made.pixmap.fill(Qt::transparent);
    {
        QPainter drawing(&made.pixmap);
        drawing.setPen(toQColor(op.colour));
        drawing.setFont(font);
        made.at = QPoint(-margin, -margin);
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
    made.pixmap.setDevicePixelRatio(1);
    return *runs_.insert(key, made);
}

void QtSurface::labelLine(QPainter& painter, const TextOp& op, double ratio, QtMeasure& measure)
{
    const Run& drawn = run(op, ratio, measure);
    const QPoint topLeft = QPoint(op.origin.x, op.origin.y) + drawn.at;
    const QRect shown = QRect(topLeft, drawn.pixmap.size()) & toQRect(op.clip);
    if (!shown.isEmpty())
        painter.drawPixmap(shown.topLeft(), drawn.pixmap, shown.translated(-topLeft));
}

void QtSurface::caption(QPainter& painter, const TextOp& op, double ratio, QtMeasure& measure)
{
    const QByteArray key = runKey(op, ratio);
    auto known = captions_.find(key);
    if (known == captions_.end()) {
        if (captions_.size() >= kMostRuns)
            captions_.clear();
        const QFont& font = measure.qfont(op.font);
        const QString text = toQString(op.text);
        QStaticText made(text);
        made.setTextFormat(Qt::PlainText);
        made.prepare(QTransform(), font);
        known = captions_.insert(key, made);
    }
    painter.save();
    painter.setClipRect(toQRect(op.clip), Qt::IntersectClip);
    painter.setPen(toQColor(op.colour));
    // From the whole device pixel at the origin, in logical pixels.
    painter.translate(op.origin.x, op.origin.y);
    painter.scale(ratio, ratio);
    if (op.turned)
        painter.rotate(90);
    painter.drawStaticText(QPointF(op.rightBy / ratio, op.downBy / ratio), *known);
    painter.restore();
}

Rgb QtSurface::beneath(const std::vector<PaintOp>& ops, std::size_t before, Point dot)
{
    for (std::size_t i = before; i-- > 0;) {
        if (const auto* fill = std::get_if<FillOp>(&ops[i]); fill && fill->rect.contains(dot))
            return fill->colour;
        if (const auto* shown = std::get_if<PictureOp>(&ops[i]);
            shown && intersect(shown->rect, shown->clip).contains(dot)) {
            const QImage& image = enlarged(*shown);
            if (!image.isNull())
                return toRgb(image.pixelColor(dot.x - shown->rect.left, dot.y - shown->rect.top));
        }
    }
    return {};
}

void QtSurface::dots(QPainter& painter, const std::vector<PaintOp>& ops, std::size_t index)
{
    const DotsOp& op = std::get<DotsOp>(ops[index]);
    for (const Point dot : op.dots) {
        const Rgb colour = op.colour ? *op.colour : focusDotOver(beneath(ops, index, dot));
        painter.fillRect(QRect(dot.x, dot.y, 1, 1), toQColor(colour));
    }
}

} // namespace korvello::platform
