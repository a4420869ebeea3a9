#include "platform/qt/Captions.h"

#include "model/LineBreaking.h"
#include "model/Rules.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace korvello::platform {

namespace {

struct PreparedCaption {
    QString caption;
    QFont font;
    int width = 0;
    Alignment alignment = Alignment::Left;
    std::unique_ptr<QTextLayout> layout; // empty until laid out
};

// Drawn once into an image of the kind a label draws into: transparent, at
// the screen's pixel ratio. The glyphs drawn are kept by the font, and the
// label's own first drawing finds them there.
void drawOnce(const QTextLayout& layout)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QSize size = layout.boundingRect().size().toSize().expandedTo(QSize(1, 1));
    QImage scratch(size * ratio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(ratio);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    layout.draw(&painter, QPointF(0, 0));
}

// The prepared captions and the timer that lays them out, one for each pass
// of the event loop, so that no event waits behind more than one. Owned by
// the application, so fonts and timers go before it does.
class Preparer : public QObject {
public:
    explicit Preparer(QObject* application) : QObject(application)
    {
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, &Preparer::layOutNext);
    }

    static Preparer& instance()
    {
        static QPointer<Preparer> preparer;
        if (!preparer)
            preparer = new Preparer(qApp);
        return *preparer;
    }

    std::vector<PreparedCaption> captions;
    QTimer timer;

private:
    void layOutNext()
    {
        const auto next = std::find_if(captions.begin(), captions.end(),
                                       [](const PreparedCaption& caption) { return !caption.layout; });
        if (next == captions.end()) {
            timer.stop();
            return;
        }
        next->layout = layOutCaption(next->caption, next->font, next->width, next->alignment);
        drawOnce(*next->layout);
    }
};

} // namespace

std::unique_ptr<QTextLayout> layOutCaption(const QString& caption, const QFont& font, int width, Alignment alignment)
{
    QTextOption option(alignment == Alignment::Centre  ? Qt::AlignHCenter
                       : alignment == Alignment::Right ? Qt::AlignRight
                                                       : Qt::AlignLeft);
    // Lines stand one font height apart, ascent plus descent rounded once, as
    // the layout was drawn for; Qt's own spacing adds the leading and rounds
    // each part, and would push the last line of a full label off its bottom.
    const QFontMetricsF metrics(font);
    const int linePitch = qRound(metrics.ascent() + metrics.descent());
    auto layout = std::make_unique<QTextLayout>(caption, font);
    // The core breaks the lines, measuring runs on the caption shaped once as
    // a single line, as Qt draws it; Qt then lays out each line it is given,
    // aligned within the label's width.
    const QByteArray text = caption.toUtf8();
    const std::string_view utf8(text.constData(), std::size_t(text.size()));
    QTextLayout shaped(caption, font);
    shaped.beginLayout();
    QTextLine whole = shaped.createLine();
    whole.setNumColumns(int(caption.size()));
    shaped.endLayout();
    const auto columnOf = [&](const char* at) {
        return int(QString::fromUtf8(text.constData(), at - text.constData()).size());
    };
    const std::vector<TextLine> lines = breakLines(utf8, width, [&](std::string_view run) {
        return whole.cursorToX(columnOf(run.data() + run.size())) - whole.cursorToX(columnOf(run.data()));
    });
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (const TextLine& broken : lines) {
        QTextLine line = layout->createLine();
        const qsizetype columns = QString::fromUtf8(text.constData() + broken.start, qsizetype(broken.length)).size();
        line.setNumColumns(int(columns), width);
        line.setPosition(QPointF(0, (layout->lineCount() - 1) * linePitch));
    }
    layout->endLayout();
    return layout;
}

void prepareCaptions(const FormDesc& form)
{
    Preparer& preparer = Preparer::instance();
    preparer.captions.clear();
    for (const ControlDesc& control : form.controls)
        if (const auto* label = control.as<Label>(); label && !label->caption.empty())
            preparer.captions.push_back({toQString(label->caption), toQFont(label->font),
                                         pixelRect(clientArea(control)).width(), label->alignment, nullptr});
    preparer.timer.start();
}

bool preparingCaptions() { return Preparer::instance().timer.isActive(); }

std::unique_ptr<QTextLayout> takePreparedCaption(const QString& caption, const QFont& font, int width,
                                                 Alignment alignment)
{
    std::vector<PreparedCaption>& captions = Preparer::instance().captions;
    const QString fontKey = font.key();
    const auto found = std::find_if(captions.begin(), captions.end(), [&](const PreparedCaption& entry) {
        return entry.layout && entry.caption == caption && entry.font.key() == fontKey && entry.width == width &&
               entry.alignment == alignment;
    });
    if (found == captions.end())
        return nullptr;
    std::unique_ptr<QTextLayout> layout = std::move(found->layout);
    captions.erase(found);
    return layout;
}

} // namespace korvello::platform
