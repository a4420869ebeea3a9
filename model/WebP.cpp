// Lossless WebP: a RIFF file whose one 'VP8L' chunk holds a bit stream of
// transforms (prediction from neighbours, decorrelated colours, green taken
// from red and blue, a palette with several pixels to a word) over an image
// coded with prefix codes, a cache of recent colours and copies from earlier
// pixels (LZ77).
//
// Sections: the container; reading bits; prefix codes; entropy-coded images;
// transforms; decoding a file.
//
// Every size that memory is allocated for comes from the caller's expected
// picture size, which the file's header must state, and every loop is
// bounded by that size or by the bits in the file. A hostile file costs a
// pass over its bits and at most about 10 bytes a pixel, 2.5 times the
// pixels' own, and 150 KB: the image (4 bytes a pixel), the prefix tables'
// budget (2, and 128 KB), a code group for each block of 4x4 pixels at the
// smallest (3), two transforms' images of a word a block (0.5), and a
// colour cache and a code's lengths (20 KB). Nothing here throws or aborts
// on any file: a stream that is cut short reads as zeros past its end and is
// refused once its pixels are all read.

#include "model/WebP.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvello {

namespace {

// --- The container ------------------------------------------------------------

constexpr std::size_t kChunkAt = 12;             // 'RIFF', the size of what follows, 'WEBP'
constexpr std::size_t kPayloadAt = kChunkAt + 8; // the chunk's name and size
constexpr std::size_t kHeaderBytes = 5;          // the signature byte, then 32 bits of size and version
constexpr unsigned kSignature = 0x2f;

bool nameAt(std::span<const std::byte> file, std::size_t at, const char (&name)[5])
{
    for (std::size_t i = 0; i < 4; ++i)
        if (file[at + i] != std::byte(name[i]))
            return false;
    return true;
}

std::uint32_t wordAt(std::span<const std::byte> file, std::size_t at)
{
    return std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8 | std::uint32_t(file[at + 2]) << 16 |
           std::uint32_t(file[at + 3]) << 24;
}

// The VP8L chunk's contents, where the RIFF chunk holds 'WEBP' and that one
// chunk alone and the file ends with it (an odd-sized chunk with its padding
// byte, 0).
std::optional<std::span<const std::byte>> losslessStream(std::span<const std::byte> file)
{
    if (file.size() < kPayloadAt + kHeaderBytes || !nameAt(file, 0, "RIFF") || !nameAt(file, 8, "WEBP") ||
        !nameAt(file, kChunkAt, "VP8L"))
        return std::nullopt;
    const std::uint64_t riffBytes = wordAt(file, 4);
    const std::uint64_t streamBytes = wordAt(file, kChunkAt + 4);
    const std::uint64_t padding = streamBytes & 1;
    if (riffBytes != file.size() - 8 || kPayloadAt + streamBytes + padding != file.size() ||
        (padding && file.back() != std::byte{0}))
        return std::nullopt;
    const auto stream = file.subspan(kPayloadAt, std::size_t(streamBytes));
    if (stream.size() < kHeaderBytes || std::uint32_t(stream[0]) != kSignature)
        return std::nullopt;
    return stream;
}

// The width and height less one in 14 bits each, least significant first, a
// hint whether alpha is used, and a version of 3 bits that must be 0.
std::optional<BitmapSize> statedSize(std::span<const std::byte> stream)
{
    const std::uint32_t header = wordAt(stream, 1);
    if (header >> 29 != 0)
        return std::nullopt;
    return BitmapSize{int(header & 0x3fff) + 1, int(header >> 14 & 0x3fff) + 1};
}

// --- Reading bits -------------------------------------------------------------

// The stream's bits, each byte's least significant first. Past its end it
// reads zeros and keeps count, so a cut stream runs to its end as any other
// does and is refused there.
class BitReader {
public:
    explicit BitReader(std::span<const std::byte> bytes)
        : bytes_(reinterpret_cast<const unsigned char*>(bytes.data())), size_(bytes.size())
    {
    }

    // At most 24 bits.
    std::uint32_t read(int count)
    {
        const std::uint32_t value = peek() & ((1u << count) - 1);
        drop(count);
        return value;
    }

    // At least the next 32 bits, the next one lowest.
    std::uint32_t peek()
    {
        if (held_ < 32)
            fill();
        return std::uint32_t(bits_);
    }

    void drop(int count)
    {
        bits_ >>= count;
        held_ -= count;
    }

    // Bits read so far, the zeros past the end included.
    std::uint64_t position() const { return std::uint64_t(next_) * 8 - std::uint64_t(held_); }
    std::uint64_t size() const { return std::uint64_t(size_) * 8; }

private:
    // Out of line: once every few codes, and called from many places. In
    // WebAssembly that is faster too (the splash decodes in 2.4 ms against
    // 2.6 inlined, in Node's V8), where natively it is 15% slower.
    [[gnu::noinline]] void fill()
    {
        if (next_ + 8 <= size_) {
            // Eight bytes at once; the bits above the whole bytes counted are
            // the stream's next ones and are loaded again, the same, later.
            std::uint64_t word = 0;
            if constexpr (std::endian::native == std::endian::little)
                std::memcpy(&word, bytes_ + next_, sizeof word);
            else
                for (std::size_t i = 8; i-- > 0;)
                    word = word << 8 | bytes_[next_ + i];
            bits_ |= word << held_;
            next_ += std::size_t(63 - held_) >> 3;
            held_ |= 56;
            return;
        }
        for (; held_ <= 56; held_ += 8, ++next_)
            bits_ |= std::uint64_t(next_ < size_ ? bytes_[next_] : 0) << held_;
    }

    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t next_ = 0;
    std::uint64_t bits_ = 0;
    int held_ = 0;
};

// --- Prefix codes -------------------------------------------------------------

constexpr int kLiteralSymbols = 256;
constexpr int kLengthSymbols = 24;
constexpr int kDistanceSymbols = 40;
constexpr int kLargestCacheBits = 11;
constexpr int kLargestAlphabet = kLiteralSymbols + kLengthSymbols + (1 << kLargestCacheBits);
constexpr int kLongestCode = 15; // bits
constexpr std::size_t kLengthCount = kLongestCode + 1; // 0, for a symbol not in the code, to 15
// A code's first table covers this many bits at most; longer codes continue
// in a second table of their own.
constexpr int kRootBits = 8;

// Where a code's table starts among the tables, and how many bits its first
// table covers; or, for a code of a single symbol, which takes no bits and
// has no table, that symbol. An entry holds the bits its symbol takes in its
// top 4 bits and the symbol in its low 12; in the first table, an entry for
// codes longer than the first table covers holds instead the first table's
// bits plus the second table's, and where the second table starts.
struct PrefixCode {
    std::uint32_t at = 0;
    std::uint16_t rootBits = 0;
    std::uint16_t onlySymbol = 0;
};

constexpr std::uint16_t entry(int bits, int value) { return std::uint16_t(bits << 12 | value); }

unsigned reversed(unsigned code, int bits)
{
    unsigned result = 0;
    for (int i = 0; i < bits; ++i, code >>= 1)
        result = result << 1 | (code & 1);
    return result;
}

// The tables of the codes in use, one vector whose size a budget bounds.
class PrefixTables {
public:
    explicit PrefixTables(std::size_t budget) : budget_(budget) {}

    std::size_t size() const { return entries_.size(); }
    void truncate(std::size_t size) { entries_.resize(size); }

    // A canonical code from each symbol's length in bits (0 for a symbol not
    // in the code): shorter codes first, and among codes of one length, the
    // lower symbol first. False unless the lengths make a complete code or
    // name a single symbol (which takes no bits), and where its table would
    // exceed the budget.
    bool add(const std::uint8_t* lengths, int symbols, PrefixCode& code)
    {
        std::array<int, kLengthCount> count{};
        for (int s = 0; s < symbols; ++s)
            ++count[lengths[s]];
        code.at = std::uint32_t(entries_.size());
        code.rootBits = 0;
        if (count[0] == symbols)
            return false;
        if (count[0] == symbols - 1) {
            const auto* const only = std::find_if(lengths, lengths + symbols, [](std::uint8_t l) { return l != 0; });
            code.onlySymbol = std::uint16_t(only - lengths);
            return true;
        }
        // Complete: every code of the longest length is some symbol's or
        // lies beneath a shorter one's.
        int open = 1;
        int longest = 0;
        for (int bits = 1; bits <= kLongestCode; ++bits) {
            open = 2 * open - count[bits];
            if (open < 0)
                return false;
            if (count[bits] != 0)
                longest = bits;
        }
        if (open != 0)
            return false;
        const int root = std::min(longest, kRootBits);
        code.rootBits = std::uint16_t(root);

        // The first code of each length, as the code's bits read first to last.
        std::array<unsigned, kLengthCount> first{};
        for (int bits = 1, next = 0; bits <= kLongestCode; ++bits) {
            next = (next + (bits > 1 ? count[bits - 1] : 0)) << 1;
            first[bits] = unsigned(next);
        }
        // Each second table is as deep as the longest code beneath its entry
        // in the first.
        std::array<std::uint8_t, 1 << kRootBits> deeper{};
        std::array<unsigned, kLengthCount> next = first;
        for (int s = 0; s < symbols; ++s) {
            const int bits = lengths[s];
            const unsigned value = next[bits]++;
            if (bits > root) {
                std::uint8_t& depth = deeper[value >> (bits - root)];
                depth = std::max(depth, std::uint8_t(bits - root));
            }
        }
        std::array<std::uint16_t, 1 << kRootBits> secondAt{};
        std::size_t tableSize = std::size_t(1) << root;
        for (std::size_t prefix = 0; prefix < (std::size_t(1) << root); ++prefix)
            if (deeper[prefix] != 0) {
                secondAt[prefix] = std::uint16_t(tableSize);
                tableSize += std::size_t(1) << deeper[prefix];
            }
        // A second table's start must fit an entry's 12 bits. A canonical
        // code fills its codes shortest first, so second tables hold one
        // entry for each long code but where two lengths meet: 3.5 Ki
        // entries at most, for the largest alphabet.
        if (tableSize > 0xfff || !grow(tableSize))
            return false;

        std::uint16_t* const table = entries_.data() + code.at;
        next = first;
        for (int s = 0; s < symbols; ++s) {
            const int bits = lengths[s];
            if (bits == 0)
                continue;
            const unsigned value = next[bits]++;
            if (bits <= root) {
                for (unsigned i = reversed(value, bits); i < (1u << root); i += 1u << bits)
                    table[i] = entry(bits, s);
                continue;
            }
            const unsigned prefix = value >> (bits - root);
            const int depth = deeper[prefix];
            table[reversed(prefix, root)] = entry(root + depth, secondAt[prefix]);
            const int rest = bits - root;
            std::uint16_t* const second = table + secondAt[prefix];
            for (unsigned i = reversed(value, rest); i < (1u << depth); i += 1u << rest)
                second[i] = entry(rest, s);
        }
        return true;
    }

    int decode(const PrefixCode& code, BitReader& in) const
    {
        if (code.rootBits == 0)
            return code.onlySymbol;
        const std::uint16_t* const table = entries_.data() + code.at;
        const std::uint32_t ahead = in.peek();
        std::uint16_t found = table[ahead & ((1u << code.rootBits) - 1)];
        int bits = found >> 12;
        if (bits > code.rootBits) {
            in.drop(code.rootBits);
            found = table[(found & 0xfff) + ((ahead >> code.rootBits) & ((1u << (bits - code.rootBits)) - 1))];
            bits = found >> 12;
        }
        in.drop(bits);
        return found & 0xfff;
    }

private:
    bool grow(std::size_t more)
    {
        if (entries_.size() + more > budget_)
            return false;
        entries_.resize(entries_.size() + more);
        return true;
    }

    std::vector<std::uint16_t> entries_;
    std::size_t budget_;
};

// The order in which the code lengths' own code gives its lengths.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder{17, 18, 0,  1,  2,  3,  4,  5,  16, 6,
                                                        7,  8,  9, 10, 11, 12, 13, 14, 15};

// A code as the stream gives it: either one or two symbols below 256 by
// value, or every symbol's length in bits, themselves prefix-coded, with
// runs of a length repeated and of zeros.
bool readCode(BitReader& in, int symbols, PrefixTables& tables, PrefixCode& code)
{
    std::array<std::uint8_t, kLargestAlphabet> lengths{};
    if (in.read(1) == 1) {
        const int count = int(in.read(1)) + 1;
        const int first = int(in.read(in.read(1) == 1 ? 8 : 1));
        if (first >= symbols)
            return false;
        lengths[std::size_t(first)] = 1;
        if (count == 2) {
            const int second = int(in.read(8));
            if (second >= symbols)
                return false;
            lengths[std::size_t(second)] = 1;
        }
        return tables.add(lengths.data(), symbols, code);
    }

    std::array<std::uint8_t, kCodeLengthOrder.size()> lengthBits{};
    const int given = int(in.read(4)) + 4;
    for (int i = 0; i < given; ++i)
        lengthBits[kCodeLengthOrder[std::size_t(i)]] = std::uint8_t(in.read(3));
    // The code lengths' code goes at the end of the tables, and away again
    // once it has been read with.
    const std::size_t mark = tables.size();
    PrefixCode lengthCode;
    if (!tables.add(lengthBits.data(), int(lengthBits.size()), lengthCode))
        return false;
    // How many lengths the stream gives, runs counted once; the rest are 0.
    int left = symbols;
    if (in.read(1) == 1) {
        left = 2 + int(in.read(2 + 2 * int(in.read(3))));
        if (left > symbols)
            return false;
    }
    int previous = 8;
    for (int s = 0; s < symbols && left-- > 0;) {
        const int length = tables.decode(lengthCode, in);
        if (length < 16) {
            lengths[std::size_t(s++)] = std::uint8_t(length);
            if (length != 0)
                previous = length;
            continue;
        }
        const int run = length == 16 ? 3 + int(in.read(2)) : length == 17 ? 3 + int(in.read(3)) : 11 + int(in.read(7));
        if (s + run > symbols)
            return false;
        std::fill_n(lengths.begin() + s, run, std::uint8_t(length == 16 ? previous : 0));
        s += run;
    }
    tables.truncate(mark);
    return tables.add(lengths.data(), symbols, code);
}

// The five codes a part of an image is read with.
struct CodeGroup {
    PrefixCode green; // also the lengths of copies and the colour cache's places
    PrefixCode red;
    PrefixCode blue;
    PrefixCode alpha;
    PrefixCode distance;
};

bool readGroup(BitReader& in, int cacheBits, PrefixTables& tables, CodeGroup& group)
{
    const int greenSymbols = kLiteralSymbols + kLengthSymbols + (cacheBits ? 1 << cacheBits : 0);
    return readCode(in, greenSymbols, tables, group.green) && readCode(in, kLiteralSymbols, tables, group.red) &&
           readCode(in, kLiteralSymbols, tables, group.blue) && readCode(in, kLiteralSymbols, tables, group.alpha) &&
           readCode(in, kDistanceSymbols, tables, group.distance);
}

// --- Entropy-coded images -----------------------------------------------------

int blocks(int pixels, int bits) { return (pixels + (1 << bits) - 1) >> bits; }

// A copy's length, or its distance before mapping: a prefix symbol, and for
// the larger ones bits of their own.
int prefixedValue(int symbol, BitReader& in)
{
    if (symbol < 4)
        return symbol + 1;
    const int extraBits = (symbol - 2) >> 1;
    return ((2 + (symbol & 1)) << extraBits) + int(in.read(extraBits)) + 1;
}

// The 120 shortest distances name pixels near the one being decoded: this
// many columns to the left and rows up.
constexpr std::array<std::array<std::int8_t, 2>, 120> kNearPixels{{
    {0, 1},  {1, 0},  {1, 1},  {-1, 1}, {0, 2},  {2, 0},  {1, 2},  {-1, 2}, {2, 1},  {-2, 1}, {2, 2},  {-2, 2},
    {0, 3},  {3, 0},  {1, 3},  {-1, 3}, {3, 1},  {-3, 1}, {2, 3},  {-2, 3}, {3, 2},  {-3, 2}, {0, 4},  {4, 0},
    {1, 4},  {-1, 4}, {4, 1},  {-4, 1}, {3, 3},  {-3, 3}, {2, 4},  {-2, 4}, {4, 2},  {-4, 2}, {0, 5},  {3, 4},
    {-3, 4}, {4, 3},  {-4, 3}, {5, 0},  {1, 5},  {-1, 5}, {5, 1},  {-5, 1}, {2, 5},  {-2, 5}, {5, 2},  {-5, 2},
    {4, 4},  {-4, 4}, {3, 5},  {-3, 5}, {5, 3},  {-5, 3}, {0, 6},  {6, 0},  {1, 6},  {-1, 6}, {6, 1},  {-6, 1},
    {2, 6},  {-2, 6}, {6, 2},  {-6, 2}, {4, 5},  {-4, 5}, {5, 4},  {-5, 4}, {3, 6},  {-3, 6}, {6, 3},  {-6, 3},
    {0, 7},  {7, 0},  {1, 7},  {-1, 7}, {5, 5},  {-5, 5}, {7, 1},  {-7, 1}, {4, 6},  {-4, 6}, {6, 4},  {-6, 4},
    {2, 7},  {-2, 7}, {7, 2},  {-7, 2}, {3, 7},  {-3, 7}, {7, 3},  {-7, 3}, {5, 6},  {-5, 6}, {6, 5},  {-6, 5},
    {8, 0},  {4, 7},  {-4, 7}, {7, 4},  {-7, 4}, {8, 1},  {8, 2},  {6, 6},  {-6, 6}, {8, 3},  {5, 7},  {-5, 7},
    {7, 5},  {-7, 5}, {8, 4},  {6, 7},  {-6, 7}, {7, 6},  {-7, 6}, {8, 5},  {7, 7},  {-7, 7}, {8, 6},  {8, 7},
}};

std::uint32_t distanceOf(int code, int width)
{
    if (code > int(kNearPixels.size()))
        return std::uint32_t(code) - kNearPixels.size();
    const auto [left, up] = kNearPixels[std::size_t(code - 1)];
    return std::uint32_t(std::max(1, left + up * width));
}

// The main image may be read with many code groups, each for the blocks an
// image of group numbers names; the images that transforms and that image
// need are read with one.
enum class ImageRole { Main, Part };

// The groups the blocks of the main image name, in the order of their
// numbers, each block's number replaced by its place among them. The stream
// gives the codes of every group up to the highest number, but only the
// groups named are kept: their count, and so the tables' memory, is bounded
// by the picture's size, whatever numbers the file uses.
struct GroupMap {
    int bits = 0; // log2 of a block's side in pixels
    int width = 0; // blocks
    std::vector<std::uint32_t> blockGroups;
    std::vector<std::uint32_t> named;
};

bool readImage(BitReader& in, int width, int height, ImageRole role, std::uint32_t* pixels, PrefixTables& tables);

bool readGroupMap(BitReader& in, int width, int height, PrefixTables& tables, GroupMap& map)
{
    map.bits = int(in.read(3)) + 2;
    map.width = blocks(width, map.bits);
    map.blockGroups.resize(std::size_t(map.width) * std::size_t(blocks(height, map.bits)));
    if (!readImage(in, map.width, blocks(height, map.bits), ImageRole::Part, map.blockGroups.data(), tables))
        return false;
    for (std::uint32_t& group : map.blockGroups)
        group = group >> 8 & 0xffff; // red and green
    map.named = map.blockGroups;
    std::sort(map.named.begin(), map.named.end());
    map.named.erase(std::unique(map.named.begin(), map.named.end()), map.named.end());
    for (std::uint32_t& group : map.blockGroups)
        group = std::uint32_t(std::lower_bound(map.named.begin(), map.named.end(), group) - map.named.begin());
    return true;
}

// The colours of recent pixels, each at a place a hash of it gives.
class ColourCache {
public:
    explicit ColourCache(int bits) : colours_(bits ? std::size_t(1) << bits : 0), shift_(32 - bits) {}
    void add(std::uint32_t colour)
    {
        if (!colours_.empty())
            colours_[(0x1e35a7bdu * colour) >> shift_] = colour;
    }
    std::uint32_t at(int place) const { return colours_[std::size_t(place)]; }

private:
    std::vector<std::uint32_t> colours_;
    int shift_;
};

// Writes width x height pixels, in scan-line order.
bool readImage(BitReader& in, int width, int height, ImageRole role, std::uint32_t* pixels, PrefixTables& tables)
{
    int cacheBits = 0;
    if (in.read(1) == 1) {
        cacheBits = int(in.read(4));
        if (cacheBits < 1 || cacheBits > kLargestCacheBits)
            return false;
    }
    GroupMap map;
    if (role == ImageRole::Main && in.read(1) == 1 && !readGroupMap(in, width, height, tables, map))
        return false;

    tables.truncate(0);
    std::vector<CodeGroup> groups(map.named.empty() ? 1 : map.named.size());
    const std::uint32_t groupCount = map.named.empty() ? 1 : map.named.back() + 1;
    for (std::uint32_t number = 0, kept = 0; number < groupCount; ++number) {
        const bool named = map.named.empty() || map.named[kept] == number;
        const std::size_t mark = tables.size();
        if (!readGroup(in, cacheBits, tables, groups[kept]))
            return false;
        if (named)
            ++kept;
        else
            tables.truncate(mark);
        // A stream cut inside its codes is refused before its pixels are read.
        if (in.position() > in.size())
            return false;
    }

    ColourCache cache(cacheBits);
    const std::uint32_t total = std::uint32_t(width) * std::uint32_t(height);
    const std::uint32_t blockMask = (1u << map.bits) - 1;
    const CodeGroup* group = groups.data();
    bool regroup = !map.blockGroups.empty();
    int x = 0;
    int y = 0;
    for (std::uint32_t at = 0; at < total;) {
        if (regroup || (!map.blockGroups.empty() && (unsigned(x) & blockMask) == 0)) {
            group = &groups[map.blockGroups[std::size_t((y >> map.bits) * map.width + (x >> map.bits))]];
            regroup = false;
        }
        const int symbol = tables.decode(group->green, in);
        if (symbol < kLiteralSymbols || symbol >= kLiteralSymbols + kLengthSymbols) {
            std::uint32_t colour;
            if (symbol < kLiteralSymbols) {
                const auto red = std::uint32_t(tables.decode(group->red, in));
                const auto blue = std::uint32_t(tables.decode(group->blue, in));
                const auto alpha = std::uint32_t(tables.decode(group->alpha, in));
                colour = alpha << 24 | red << 16 | std::uint32_t(symbol) << 8 | blue;
            } else {
                colour = cache.at(symbol - kLiteralSymbols - kLengthSymbols);
            }
            pixels[at++] = colour;
            cache.add(colour);
            if (++x == width) {
                x = 0;
                ++y;
            }
            continue;
        }
        // A copy of earlier pixels, which may overlap those it writes.
        const auto length = std::uint32_t(prefixedValue(symbol - kLiteralSymbols, in));
        const std::uint32_t distance = distanceOf(prefixedValue(tables.decode(group->distance, in), in), width);
        if (distance > at || length > total - at)
            return false;
        for (std::uint32_t* to = pixels + at; to != pixels + at + length; ++to) {
            *to = *(to - distance);
            cache.add(*to);
        }
        at += length;
        x += int(length);
        y += x / width;
        x %= width;
        regroup = !map.blockGroups.empty();
    }
    return true;
}

// --- Transforms ---------------------------------------------------------------

enum class TransformKind { Predictor, ColourTransform, SubtractGreen, ColourIndexing };

struct Transform {
    TransformKind kind = TransformKind::SubtractGreen;
    int width = 0;                   // pixels: the image's width where the transform applies
    int bits = 0;                    // log2 of a block's side; for colour indexing, of the pixels a word holds
    std::vector<std::uint32_t> data; // a mode or colour transform for each block, or the palette
};

constexpr int kPredictorModes = 14;

// Each channel of a and b added, modulo 256.
constexpr std::uint32_t addPixels(std::uint32_t a, std::uint32_t b)
{
    return (((a & 0xff00ff00u) + (b & 0xff00ff00u)) & 0xff00ff00u) |
           (((a & 0x00ff00ffu) + (b & 0x00ff00ffu)) & 0x00ff00ffu);
}

constexpr std::uint32_t average(std::uint32_t a, std::uint32_t b)
{
    return (((a ^ b) & 0xfefefefeu) >> 1) + (a & b);
}

constexpr int channel(std::uint32_t pixel, int shift) { return int(pixel >> shift & 0xff); }

template <typename Each> constexpr std::uint32_t eachChannel(Each each)
{
    std::uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8)
        pixel |= std::uint32_t(std::clamp(each(shift), 0, 255)) << shift;
    return pixel;
}

// Left or top, whichever is nearer to left + top - top left.
std::uint32_t select(std::uint32_t left, std::uint32_t top, std::uint32_t topLeft)
{
    int toLeft = 0; // the estimate's distance from left is top's from top left
    int toTop = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        toLeft += std::abs(channel(top, shift) - channel(topLeft, shift));
        toTop += std::abs(channel(left, shift) - channel(topLeft, shift));
    }
    return toLeft < toTop ? left : top;
}

template <typename Predict>
void addPredictions(std::uint32_t* row, const std::uint32_t* up, int from, int to, Predict predict)
{
    for (int x = from; x < to; ++x)
        row[x] = addPixels(row[x], predict(row[x - 1], up[x], up[x - 1], up[x + 1]));
}

// Pixels from..to of a row below the first, but its first pixel: above them
// the row `up`, whose pixel past the end is the row's own first, as the
// format has it for the last column.
void predictRun(int mode, std::uint32_t* row, const std::uint32_t* up, int from, int to)
{
    using P = std::uint32_t;
    switch (mode) {
    case 0: return addPredictions(row, up, from, to, [](P, P, P, P) { return 0xff000000u; });
    case 1: return addPredictions(row, up, from, to, [](P l, P, P, P) { return l; });
    case 2: return addPredictions(row, up, from, to, [](P, P t, P, P) { return t; });
    case 3: return addPredictions(row, up, from, to, [](P, P, P, P tr) { return tr; });
    case 4: return addPredictions(row, up, from, to, [](P, P, P tl, P) { return tl; });
    case 5: return addPredictions(row, up, from, to, [](P l, P t, P, P tr) { return average(average(l, tr), t); });
    case 6: return addPredictions(row, up, from, to, [](P l, P, P tl, P) { return average(l, tl); });
    case 7: return addPredictions(row, up, from, to, [](P l, P t, P, P) { return average(l, t); });
    case 8: return addPredictions(row, up, from, to, [](P, P t, P tl, P) { return average(tl, t); });
    case 9: return addPredictions(row, up, from, to, [](P, P t, P, P tr) { return average(t, tr); });
    case 10:
        return addPredictions(row, up, from, to,
                              [](P l, P t, P tl, P tr) { return average(average(l, tl), average(t, tr)); });
    case 11: return addPredictions(row, up, from, to, [](P l, P t, P tl, P) { return select(l, t, tl); });
    case 12:
        return addPredictions(row, up, from, to, [](P l, P t, P tl, P) {
            return eachChannel([&](int s) { return channel(l, s) + channel(t, s) - channel(tl, s); });
        });
    default:
        return addPredictions(row, up, from, to, [](P l, P t, P tl, P) {
            const P mean = average(l, t);
            return eachChannel([&](int s) { return channel(mean, s) + (channel(mean, s) - channel(tl, s)) / 2; });
        });
    }
}

void undoPrediction(const Transform& transform, std::uint32_t* image, int height)
{
    const int width = transform.width;
    // The first row from the left, its first pixel from black; the first
    // column from above.
    image[0] = addPixels(image[0], 0xff000000u);
    for (int x = 1; x < width; ++x)
        image[x] = addPixels(image[x], image[x - 1]);
    const int blocksWide = blocks(width, transform.bits);
    for (int y = 1; y < height; ++y) {
        std::uint32_t* const row = image + std::ptrdiff_t(y) * width;
        const std::uint32_t* const up = row - width;
        row[0] = addPixels(row[0], up[0]);
        const std::uint32_t* const modes = transform.data.data() + (y >> transform.bits) * blocksWide;
        for (int block = 0, x = 1; x < width; ++block) {
            const int end = std::min(width, (block + 1) << transform.bits);
            predictRun(int(modes[block] >> 8 & 0xff), row, up, x, end);
            x = end;
        }
    }
}

// Red and blue each have green's share added back, blue then red's too; the
// shares are signed fixed-point factors with 5 fraction bits.
void undoColourTransform(const Transform& transform, std::uint32_t* image, int height)
{
    const int width = transform.width;
    const int blocksWide = blocks(width, transform.bits);
    const auto signedByte = [](std::uint32_t value) { return int(std::int8_t(value & 0xff)); };
    for (int y = 0; y < height; ++y) {
        std::uint32_t* const row = image + std::ptrdiff_t(y) * width;
        const std::uint32_t* const elements = transform.data.data() + (y >> transform.bits) * blocksWide;
        for (int block = 0, x = 0; x < width; ++block) {
            const int greenToRed = signedByte(elements[block]);
            const int greenToBlue = signedByte(elements[block] >> 8);
            const int redToBlue = signedByte(elements[block] >> 16);
            for (const int end = std::min(width, (block + 1) << transform.bits); x < end; ++x) {
                const std::uint32_t pixel = row[x];
                const int green = signedByte(pixel >> 8);
                const std::uint32_t red = std::uint32_t(int(pixel >> 16) + (greenToRed * green >> 5)) & 0xff;
                const int blue = int(pixel & 0xff) + (greenToBlue * green >> 5) + (redToBlue * signedByte(red) >> 5);
                row[x] = (pixel & 0xff00ff00u) | red << 16 | (std::uint32_t(blue) & 0xff);
            }
        }
    }
}

void undoSubtractGreen(std::uint32_t* image, std::size_t pixels)
{
    for (std::uint32_t* pixel = image; pixel != image + pixels; ++pixel) {
        const std::uint32_t green = *pixel >> 8 & 0xff;
        *pixel = (*pixel & 0xff00ff00u) | (((*pixel & 0x00ff00ffu) + (green << 16 | green)) & 0x00ff00ffu);
    }
}

// Each word holds 1 << bits palette indices in its green, the leftmost pixel
// lowest. Expanded in place, from the last row and the last pixel back, as
// the narrower rows lie in the image's first words: each pixel's word is read
// before anything is written over it.
void undoColourIndexing(const Transform& transform, std::uint32_t* image, int height)
{
    const int width = transform.width;
    const int packedWidth = blocks(width, transform.bits);
    const int indexBits = 8 >> transform.bits;
    const unsigned perWord = (1u << transform.bits) - 1;
    const unsigned indexMask = (1u << indexBits) - 1;
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* const packed = image + std::ptrdiff_t(y) * packedWidth;
        std::uint32_t* const row = image + std::ptrdiff_t(y) * width;
        for (int x = width - 1; x >= 0; --x) {
            const unsigned green = packed[x >> transform.bits] >> 8;
            row[x] = transform.data[green >> ((unsigned(x) & perWord) * unsigned(indexBits)) & indexMask];
        }
    }
}

// The transforms in the order the stream gives them, the image's coded
// width narrowed by colour indexing. Each kind comes once at most.
bool readTransforms(BitReader& in, int& width, int height, std::array<Transform, 4>& transforms, int& count,
                    PrefixTables& tables)
{
    unsigned seen = 0;
    for (count = 0; in.read(1) == 1; ++count) {
        const unsigned kind = in.read(2);
        if (seen & 1u << kind)
            return false;
        seen |= 1u << kind;
        Transform& transform = transforms[std::size_t(count)];
        transform.kind = TransformKind(kind);
        transform.width = width;
        switch (transform.kind) {
        case TransformKind::Predictor:
        case TransformKind::ColourTransform: {
            transform.bits = int(in.read(3)) + 2;
            const int wide = blocks(width, transform.bits);
            const int high = blocks(height, transform.bits);
            transform.data.resize(std::size_t(wide) * std::size_t(high));
            if (!readImage(in, wide, high, ImageRole::Part, transform.data.data(), tables))
                return false;
            if (transform.kind == TransformKind::Predictor &&
                std::any_of(transform.data.begin(), transform.data.end(),
                            [](std::uint32_t mode) { return (mode >> 8 & 0xff) >= kPredictorModes; }))
                return false;
            break;
        }
        case TransformKind::SubtractGreen: break;
        case TransformKind::ColourIndexing: {
            // Indices past the palette's end stand for transparent black.
            const int colours = int(in.read(8)) + 1;
            transform.data.assign(256, 0);
            if (!readImage(in, colours, 1, ImageRole::Part, transform.data.data(), tables))
                return false;
            // Each colour is stored as its difference from the one before.
            for (auto colour = transform.data.begin() + 1; colour != transform.data.begin() + colours; ++colour)
                *colour = addPixels(*colour, *(colour - 1));
            transform.bits = colours <= 2 ? 3 : colours <= 4 ? 2 : colours <= 16 ? 1 : 0;
            width = blocks(width, transform.bits);
            break;
        }
        }
    }
    return true;
}

// --- Decoding a file ----------------------------------------------------------

template <PixelWord order>
void writePixels(const std::uint32_t* image, BitmapSize size, std::uint32_t* pixels, std::ptrdiff_t rowWords)
{
    for (int y = 0; y < size.height; ++y) {
        const std::uint32_t* from = image + std::ptrdiff_t(y) * size.width;
        std::uint32_t* to = pixels + std::ptrdiff_t(y) * rowWords;
        for (int x = 0; x < size.width; ++x) {
            const std::uint32_t argb = from[x];
            if constexpr (order == PixelWord::Xrgb)
                to[x] = 0xff000000u | argb;
            else
                to[x] = 0xff000000u | (argb & 0xff) << 16 | (argb & 0xff00) | (argb >> 16 & 0xff);
        }
    }
}

} // namespace

std::optional<BitmapSize> losslessWebPSize(std::span<const std::byte> file)
{
    const auto stream = losslessStream(file);
    return stream ? statedSize(*stream) : std::nullopt;
}

bool decodeLosslessWebP(std::span<const std::byte> file, BitmapSize expected, std::uint32_t* pixels,
                        std::ptrdiff_t rowWords, PixelWord order)
{
    const auto stream = losslessStream(file);
    if (!stream || statedSize(*stream) != std::optional(expected))
        return false;
    BitReader in(stream->subspan(kHeaderBytes));
    const std::size_t area = std::size_t(expected.width) * std::size_t(expected.height);
    // An entry a pixel, and 64 Ki besides for small pictures: files of
    // libwebp need a tenth of that (the splash, 11 Ki entries for its 116 Ki
    // pixels, a 64x64 one 3 Ki), and a hostile file's tables stay within
    // half the pixels' own memory.
    PrefixTables tables(area + (std::size_t(1) << 16));
    std::array<Transform, 4> transforms;
    int count = 0;
    int codedWidth = expected.width;
    std::vector<std::uint32_t> image(area);
    if (!readTransforms(in, codedWidth, expected.height, transforms, count, tables) ||
        !readImage(in, codedWidth, expected.height, ImageRole::Main, image.data(), tables))
        return false;
    // The stream ends in its last byte.
    if (in.position() > in.size() || in.size() - in.position() >= 8)
        return false;

    for (int i = count - 1; i >= 0; --i) {
        const Transform& transform = transforms[std::size_t(i)];
        switch (transform.kind) {
        case TransformKind::Predictor: undoPrediction(transform, image.data(), expected.height); break;
        case TransformKind::ColourTransform: undoColourTransform(transform, image.data(), expected.height); break;
        case TransformKind::SubtractGreen:
            undoSubtractGreen(image.data(), std::size_t(transform.width) * std::size_t(expected.height));
            break;
        case TransformKind::ColourIndexing: undoColourIndexing(transform, image.data(), expected.height); break;
        }
    }
    if (order == PixelWord::Xrgb)
        writePixels<PixelWord::Xrgb>(image.data(), expected, pixels, rowWords);
    else
        writePixels<PixelWord::Xbgr>(image.data(), expected, pixels, rowWords);
    return true;
}

} // namespace korvello
