#include "model/LineBreaking.h"

namespace korvello {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where a line may end after byte `at - 1`: past a run of spaces, or right
// after a hyphen between two letters.
bool mayBreakBefore(std::string_view text, std::size_t at)
{
    if (at == 0 || at >= text.size())
        return false;
    if (text[at - 1] == ' ')
        return text[at] != ' ';
    return text[at - 1] == '-' && at >= 2 && isLetter(text[at - 2]) && isLetter(text[at]);
}

// The text of [start, end) without the spaces at its end.
std::string_view trimmed(std::string_view text, std::size_t start, std::size_t end)
{
    while (end > start && text[end - 1] == ' ')
        --end;
    return text.substr(start, end - start);
}

} // namespace

std::vector<TextLine> breakLines(std::string_view text, double width, const TextAdvance& advance)
{
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // The furthest break that still fits, or the first break at all.
        std::size_t fitting = 0;
        double fittingWidth = 0;
        for (std::size_t at = start + 1; at <= text.size(); ++at) {
            if (at < text.size() && !mayBreakBefore(text, at))
                continue;
            const double taken = advance(trimmed(text, start, at));
            if (taken > width && fitting != 0)
                break;
            fitting = at;
            fittingWidth = taken;
            if (taken > width)
                break;
        }
        lines.push_back({start, fitting - start, fittingWidth});
        start = fitting;
    }
    return lines;
}

double lineLeft(Alignment alignment, double labelWidth, double lineWidth)
{
    switch (alignment) {
    case Alignment::Centre:
        return (labelWidth - lineWidth) / 2;
    case Alignment::Right:
        return labelWidth - lineWidth;
    case Alignment::Left:
        break;
    }
    return 0;
}

} // namespace korvello
