// The lossless WebP decoder against the BMP decoder: every picture of the
// program as the site's build encodes it, small pictures that lead libwebp
// down other paths (tests/core/webp_fixtures.py), and streams written here
// bit by bit for what libwebp never writes. Then the files it must refuse:
// cut, mislabelled, corrupt, of another kind, or with bytes after their end.
// Plain C++: each failing row prints one line; the exit status counts them.

#include "model/Bitmap.h"
#include "model/PictureAssets.h"
#include "model/WebP.h"
#include "tests/core/Expect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace korvello;

namespace {

using namespace korvello::tests;

void check(bool passed, const std::string& row) { expect(row, passed); }

using Bytes = std::vector<std::byte>;
using Pixels = std::vector<std::uint32_t>;

Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
    Bytes bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    return bytes;
}

constexpr std::uint32_t kUntouched = 0xdeadbeef;

// The decoded pixels, `rowWords` words a row; nothing where the decoder
// refuses the file and leaves every word as it was, and one word of 0xbad
// where it refuses it but writes, or writes past the last pixel.
Pixels webpPixels(const Bytes& file, BitmapSize size, PixelWord order = PixelWord::Xrgb, int rowWords = 0)
{
    rowWords = std::max(rowWords, size.width);
    Pixels pixels(std::size_t(rowWords) * std::size_t(std::max(size.height, 0)) + 1, kUntouched);
    const bool decoded = decodeLosslessWebP(file, size, pixels.data(), rowWords, order);
    const bool touched = std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t w) { return w != kUntouched; });
    if (!decoded)
        return touched ? Pixels{0xbad} : Pixels{};
    if (pixels.back() != kUntouched)
        return {0xbad};
    pixels.pop_back();
    return pixels;
}

Pixels bmpPixels(const Bytes& file, BitmapSize size, PixelWord order)
{
    Pixels pixels(std::size_t(size.width) * std::size_t(size.height));
    if (!decodeBitmap(file, {0, 0, size.width, size.height}, pixels.data(), size.width, order))
        return {};
    return pixels;
}

// A picture's WebP file decodes to its BMP file's pixels, in both orders.
void samePixels(const std::string& name, const Bytes& bmp, const Bytes& webp, BitmapSize size)
{
    check(!bmp.empty() && bitmapSize(bmp) == std::optional(size), name + ": the BMP file of that size");
    check(losslessWebPSize(webp) == std::optional(size), name + ": the size its WebP header states");
    for (const PixelWord order : {PixelWord::Xrgb, PixelWord::Xbgr}) {
        const Pixels wanted = bmpPixels(bmp, size, order);
        const Pixels found = webpPixels(webp, size, order);
        check(!wanted.empty() && found == wanted,
              name + (order == PixelWord::Xrgb ? ": every pixel, desktop order" : ": every pixel, canvas order"));
    }
}

// --- Pictures -----------------------------------------------------------------

void programPictures()
{
    for (const PictureAsset& asset : kPictureAssets) {
        if (asset.kind != PictureKind::Bitmap)
            continue;
        const std::string name(asset.name);
        samePixels(name, fileBytes(KORVELLO_PICTURES_DIR "/" + name + ".bmp"),
                   fileBytes(KORVELLO_WEBP_PICTURES_DIR "/" + name + ".webp"), {asset.width, asset.height});
    }

    // Rows further apart than the picture is wide: the words between them
    // stay as they were.
    const BitmapSize size{395, 295};
    const Bytes splash = fileBytes(KORVELLO_WEBP_PICTURES_DIR "/SplashPicture.webp");
    const Pixels rows = bmpPixels(fileBytes(KORVELLO_PICTURES_DIR "/SplashPicture.bmp"), size, PixelWord::Xrgb);
    Pixels wanted(std::size_t(size.width + 3) * std::size_t(size.height), kUntouched);
    for (int y = 0; y < size.height; ++y)
        std::copy_n(rows.begin() + std::ptrdiff_t(y) * size.width, size.width,
                    wanted.begin() + std::ptrdiff_t(y) * (size.width + 3));
    check(!rows.empty() && webpPixels(splash, size, PixelWord::Xrgb, size.width + 3) == wanted,
          "the splash into rows 3 words wider than it");
}

void fixtures()
{
    struct Fixture {
        const char* name;
        BitmapSize size;
    };
    // As tests/core/webp_fixtures.py draws them.
    const Fixture fixtures[] = {
        {"noise", {16, 16}},      // no transform at all
        {"gradient", {17, 9}},    // a colour cache
        {"palette3", {16, 8}},    // four palette indices to a word
        {"palette11", {32, 16}},  // two to a word, predicted as they are packed
        {"palette162", {20, 20}}, // one to a word
        {"pixel", {1, 1}},        // only the first pixel's prediction
        {"column", {1, 7}},       // only the first column's
        {"row", {9, 1}},          // only the first row's
        {"tiles", {64, 16}},      // copies
    };
    for (const Fixture& fixture : fixtures) {
        const std::string path = std::string(KORVELLO_WEBP_FIXTURES_DIR "/") + fixture.name;
        samePixels(fixture.name, fileBytes(path + ".bmp"), fileBytes(path + ".webp"), fixture.size);
    }
}

// --- Streams written here -----------------------------------------------------

// A lossless stream bit by bit, least significant first, as the format packs
// them, from its header on; lossless() below wraps it in its RIFF file.
class Stream {
public:
    Stream(int width, int height)
    {
        bits(0x2f, 8);
        bits(unsigned(width - 1), 14);
        bits(unsigned(height - 1), 14);
        bits(0, 4); // no alpha, version 0
    }

    Stream& bits(unsigned value, int count)
    {
        for (int i = 0; i < count; ++i, ++at_) {
            if (at_ % 8 == 0)
                bytes_.push_back(std::byte{0});
            bytes_.back() |= std::byte((value >> i & 1) << (at_ % 8));
        }
        return *this;
    }

    // A prefix code's bits go first to last, its first bit the highest.
    Stream& code(unsigned value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bits(value >> i & 1, 1);
        return *this;
    }

    // A code of one symbol, which then takes no bits.
    Stream& only(unsigned symbol) { return bits(1, 1).bits(0, 1).bits(1, 1).bits(symbol, 8); }
    // A code of two symbols below 256, a bit each: 0 for the lower.
    Stream& two(unsigned first, unsigned second)
    {
        return bits(1, 1).bits(1, 1).bits(1, 1).bits(first, 8).bits(second, 8);
    }

    // A code of `symbols` by their lengths in bits, every symbol's given:
    // the lengths' own code gives each of the 16 lengths 4 bits, its value.
    Stream& lengths(int symbols, std::initializer_list<std::pair<int, int>> given)
    {
        bits(0, 1).bits(19 - 4, 4);
        for (int i = 0; i < 19; ++i) // the lengths 17, 18, 0, 1, 2, 3, 4, 5, 16, 6, 7 ... 15
            bits(i == 0 || i == 1 || i == 8 ? 0 : 4, 3);
        bits(0, 1);
        for (int s = 0; s < symbols; ++s) {
            const auto symbol = std::find_if(given.begin(), given.end(), [s](auto g) { return g.first == s; });
            code(symbol == given.end() ? 0 : unsigned(symbol->second), 4);
        }
        return *this;
    }

    std::size_t size() const { return bytes_.size(); }
    Bytes& bytes() { return bytes_; }

private:
    Bytes bytes_;
    int at_ = 0;
};

void put(Bytes& file, std::size_t at, std::uint32_t value, std::size_t bytes = 4)
{
    for (std::size_t i = 0; i < bytes; ++i)
        file[at + i] = std::byte(value >> (8 * i) & 0xff);
}

void name(Bytes& file, std::size_t at, std::string_view name)
{
    std::transform(name.begin(), name.end(), file.begin() + std::ptrdiff_t(at), [](char c) { return std::byte(c); });
}

// A chunk with its size, and the padding byte after an odd-sized one.
Bytes chunk(std::string_view tag, const Bytes& contents)
{
    Bytes bytes(8 + contents.size() + contents.size() % 2, std::byte{0});
    name(bytes, 0, tag);
    put(bytes, 4, std::uint32_t(contents.size()));
    std::copy(contents.begin(), contents.end(), bytes.begin() + 8);
    return bytes;
}

Bytes riff(const Bytes& chunks)
{
    Bytes bytes(12 + chunks.size());
    name(bytes, 0, "RIFF");
    put(bytes, 4, std::uint32_t(bytes.size() - 8));
    name(bytes, 8, "WEBP");
    std::copy(chunks.begin(), chunks.end(), bytes.begin() + 12);
    return bytes;
}

Bytes lossless(const Bytes& stream) { return riff(chunk("VP8L", stream)); }

// Literals take no bits where each channel's code has one symbol.
constexpr int kGreenSymbols = 256 + 24; // literals, then copy lengths
void solidGroup(Stream& stream, unsigned alpha, unsigned red, unsigned green, unsigned blue)
{
    stream.only(green).only(red).only(blue).only(alpha).only(0);
}

void writtenStreams()
{
    // Blocks of 4x4 pixels, the first naming code group 2 and the second
    // group 1: group 0, which none names, is read past.
    Stream groups(5, 1);
    groups.bits(0, 1).bits(0, 1).bits(1, 1).bits(0, 3); // no transform or cache; blocks of 2^(0 + 2) pixels
    groups.bits(0, 1).two(1, 2).only(0).only(0).only(0).only(0).code(1, 1).code(0, 1); // the block image
    solidGroup(groups, 0x99, 0x99, 0x99, 0x99);
    solidGroup(groups, 0xff, 0x10, 0x42, 0x20);
    solidGroup(groups, 0xff, 0x30, 0x62, 0x40);
    check(webpPixels(lossless(groups.bytes()), {5, 1}) ==
              Pixels{0xff306240, 0xff306240, 0xff306240, 0xff306240, 0xff104220},
          "code groups as blocks name them, one named by none read past");

    // Three colours, each stored as its difference from the one before
    // (all 0x01020304), and four pixels' indices packed in a word's green:
    // 0, 1, 2, and 3, past the palette's end, which is transparent black.
    Stream palette(4, 1);
    palette.bits(1, 1).bits(3, 2).bits(3 - 1, 8); // colour indexing
    palette.bits(0, 1);
    solidGroup(palette, 0x01, 0x02, 0x03, 0x04);
    palette.bits(0, 1).bits(0, 1).bits(0, 1); // no other transform, cache or blocks
    solidGroup(palette, 0, 0, 0b11'10'01'00, 0);
    check(webpPixels(lossless(palette.bytes()), {4, 1}) == Pixels{0xff020304, 0xff040608, 0xff06090c, 0xff000000},
          "a palette of differences, indices packed four to a word, one past its end");

    // Green from a code of every symbol's length: 0x10 and 0x20, a bit each.
    Stream twoGreens(2, 1);
    twoGreens.bits(0, 1).bits(0, 1).bits(0, 1).lengths(kGreenSymbols, {{0x10, 1}, {0x20, 1}});
    twoGreens.only(0x80).only(0x40).only(0xff).only(0).code(1, 1).code(0, 1);
    const Bytes lengthCoded = lossless(twoGreens.bytes());
    check(webpPixels(lengthCoded, {2, 1}) == Pixels{0xff802040, 0xff801040}, "a code given by its lengths");
    // One byte among green's lengths all ones (those of symbols 33 to 35):
    // codes beside the two of one bit, which leave no room for them.
    Bytes corrupt = lengthCoded;
    corrupt[20 + 30] = std::byte{0xff};
    check(webpPixels(corrupt, {2, 1}).empty(), "a code given by its lengths with one byte corrupted");
    Stream incomplete(2, 1);
    incomplete.bits(0, 1).bits(0, 1).bits(0, 1).lengths(kGreenSymbols, {{0x10, 1}, {0x20, 2}});
    incomplete.only(0x80).only(0x40).only(0xff).only(0).code(0, 1).code(0, 1);
    check(webpPixels(lossless(incomplete.bytes()), {2, 1}).empty(), "a code whose lengths leave room over");

    // A cache of two colours, into which every pixel goes, copied ones and
    // those from the cache too. A and B both hash to place 0: A; B, which
    // takes A's place; a copy of A, which takes it back; A from place 0;
    // place 1's colour, never set: 0, whose own place is 0; and place 0's,
    // now that 0.
    constexpr std::uint32_t a = 0xff110333;
    constexpr std::uint32_t b = 0xff110433;
    Stream cached(6, 1);
    cached.bits(0, 1).bits(1, 1).bits(1, 4).bits(0, 1); // no transform; a cache of 2^1 colours; no blocks
    cached.lengths(kGreenSymbols + 2, {{0x03, 2}, {0x04, 2}, {256, 2}, {280, 3}, {281, 3}});
    cached.only(0x11).only(0x33).only(0xff).only(4); // copies from distance code 6, the pixel two to the left
    cached.code(0b00, 2).code(0b01, 2).code(0b10, 2).bits(1, 1); // A, B, a copy of 1: distance code 4 + 1 + 1
    cached.code(0b110, 3).code(0b111, 3).code(0b110, 3);          // places 0, 1, 0
    check(webpPixels(lossless(cached.bytes()), {6, 1}) == Pixels{a, b, a, a, 0xff000000, 0xff000000},
          "every pixel into the colour cache");

    // A picture one pixel wide: a literal, then a copy of 2 pixels from the
    // pixel up one row and right one column, which is the one before.
    Stream copy(1, 3);
    // Green: a literal or a copy of 2 pixels; the copy from distance code 4.
    copy.bits(0, 1).bits(0, 1).bits(0, 1).lengths(kGreenSymbols, {{0x42, 1}, {256 + 1, 1}});
    copy.only(0x11).only(0x33).only(0xff).only(4 - 1);
    Bytes copied = copy.code(0, 1).code(1, 1).bytes();
    check(webpPixels(lossless(copied), {1, 3}) == Pixels(3, 0xff114233), "a copy from the nearest pixel there is");
    Stream early(1, 3);
    early.bits(0, 1).bits(0, 1).bits(0, 1).lengths(kGreenSymbols, {{0x42, 1}, {256 + 1, 1}});
    early.only(0x11).only(0x33).only(0xff).only(4 - 1).code(1, 1);
    check(webpPixels(lossless(early.bytes()), {1, 3}).empty(), "a copy before the first pixel");
    Stream beyond(1, 2);
    beyond.bits(0, 1).bits(0, 1).bits(0, 1).lengths(kGreenSymbols, {{0x42, 1}, {256 + 1, 1}});
    beyond.only(0x11).only(0x33).only(0xff).only(4 - 1).code(0, 1).code(1, 1);
    check(webpPixels(lossless(beyond.bytes()), {1, 2}).empty(), "a copy past the last pixel");
}

// --- Files refused ------------------------------------------------------------

void refusals()
{
    const BitmapSize size{395, 295};
    const Bytes good = fileBytes(KORVELLO_WEBP_PICTURES_DIR "/SplashPicture.webp");
    const std::uint32_t streamBytes = std::uint32_t(good.at(16)) | std::uint32_t(good.at(17)) << 8 |
                                      std::uint32_t(good.at(18)) << 16 | std::uint32_t(good.at(19)) << 24;
    const Bytes stream(good.begin() + 20, good.begin() + 20 + std::ptrdiff_t(streamBytes));
    const Bytes losslessChunk(good.begin() + 12, good.end());
    check(webpPixels(good, size).size() == std::size_t(size.width) * std::size_t(size.height), "the splash as it is");

    struct Refused {
        std::string name;
        Bytes file;
        BitmapSize expected;
        std::optional<BitmapSize> stated; // what losslessWebPSize() still says
    };
    std::vector<Refused> refused;
    for (const std::size_t at : {std::size_t(12), std::size_t(20), std::size_t(25), good.size() / 2, good.size() - 1})
        refused.push_back({"cut after " + std::to_string(at) + " bytes",
                           Bytes(good.begin(), good.begin() + std::ptrdiff_t(at)), size, std::nullopt});
    // With its sizes mended, so that the stream itself ends early.
    for (const std::size_t at : {std::size_t(5), std::size_t(40), stream.size() / 2, stream.size() - 1})
        refused.push_back({"its stream cut after " + std::to_string(at) + " bytes",
                           lossless(Bytes(stream.begin(), stream.begin() + std::ptrdiff_t(at))), size, size});
    refused.push_back({"another size expected", good, {size.width, size.height - 1}, size});
    refused.push_back({"no size expected", good, {0, 0}, size});
    Bytes wider = good;
    wider[21] = std::byte{0}; // the width less one, its low byte: 395 becomes 257
    refused.push_back({"another size stated", wider, size, BitmapSize{257, 295}});
    Bytes version = good;
    version[24] |= std::byte{0x20};
    refused.push_back({"version 1", version, size, std::nullopt});
    Bytes signature = good;
    signature[20] = std::byte{0x2e};
    refused.push_back({"another signature", signature, size, std::nullopt});
    Bytes lossy = good;
    lossy[15] = std::byte{' '};
    refused.push_back({"a lossy file's chunk", lossy, size, std::nullopt});
    // The extended form: a 'VP8X' chunk of the features used and the canvas
    // size less one, then the same stream's chunk.
    Bytes features(10, std::byte{0});
    put(features, 4, std::uint32_t(size.width - 1), 3);
    put(features, 7, std::uint32_t(size.height - 1), 3);
    Bytes extended = chunk("VP8X", features);
    extended.insert(extended.end(), losslessChunk.begin(), losslessChunk.end());
    refused.push_back({"the extended form", riff(extended), size, std::nullopt});
    Bytes appended = good;
    appended.push_back(std::byte{0});
    refused.push_back({"a byte after the file's end", appended, size, std::nullopt});
    Bytes secondChunk = losslessChunk;
    const Bytes metadata = chunk("EXIF", Bytes(2, std::byte{0}));
    secondChunk.insert(secondChunk.end(), metadata.begin(), metadata.end());
    refused.push_back({"a second chunk", riff(secondChunk), size, std::nullopt});
    Bytes unused = stream;
    unused.push_back(std::byte{0});
    refused.push_back({"a byte after the stream's end", lossless(unused), size, size});
    refused.push_back({"no file at all", {}, size, std::nullopt});
    for (const Refused& row : refused) {
        check(webpPixels(row.file, row.expected).empty(), row.name + ": refused, nothing written");
        check(losslessWebPSize(row.file) == row.stated, row.name + ": the size stated");
    }

    // An odd-sized stream is followed by a padding byte of 0.
    Stream odd(1, 1);
    odd.bits(0, 1).bits(0, 1).bits(0, 1);
    solidGroup(odd, 0xff, 1, 2, 3);
    Bytes padded = lossless(odd.bytes());
    check(odd.size() % 2 == 1 && webpPixels(padded, {1, 1}) == Pixels{0xff010203}, "an odd-sized stream, padded");
    padded.back() = std::byte{1};
    check(webpPixels(padded, {1, 1}).empty() && !losslessWebPSize(padded), "an odd-sized stream, padded with 1");
}

} // namespace

int main()
{
    programPictures();
    fixtures();
    writtenStreams();
    refusals();
    std::printf("webp: %d failures\n", failures);
    return status();
}
