/*
 * Splits an Ogg stream into pages, joins the first pages' data into the three Vorbis header
 * packets, swaps the second for a fresh one and lays the pages out again. The new headers may fill
 * a different number of pages, so serialise sets sequence numbers and checksums last, once each
 * page's place is known. Input that fails a check yields none instead of a partial stream.
 */
#include "tools/ogg_vendor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace foldwick {

namespace {

constexpr std::string_view CAPTURE = "OggS";
// The last of these bytes is the segment count. Page::header leaves it out, and serialise writes
// it from the lacing.
constexpr std::size_t HEADER_BYTES = 27;
constexpr std::size_t CRC_AT = 22;
constexpr std::size_t SEQUENCE_AT = 18;
constexpr std::size_t MAX_SEGMENTS = 255;
constexpr char CONTINUED = 0x01;
constexpr int VORBIS_HEADERS = 3;

// One page of the stream: its fixed header, its lacing values and its data.
struct Page {
    std::string header;
    std::vector<std::uint8_t> lacing;
    std::string data;
};

// The CRC Ogg uses: highest bit first, starting at 0, with no final inversion.
std::uint32_t crc_of(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> TABLE = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t index = 0; index < 256; ++index) {
            std::uint32_t value = index << 24;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
            table[index] = value;
        }
        return table;
    }();
    std::uint32_t crc = 0;
    for (const char c : bytes) crc = (crc << 8) ^ TABLE[((crc >> 24) ^ static_cast<std::uint8_t>(c)) & 0xFF];
    return crc;
}

void put_le32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes[at + shift / 8] = static_cast<char>((value >> shift) & 0xFF);
}

std::string le32(std::uint32_t value) {
    std::string bytes(4, '\0');
    put_le32(bytes, 0, value);
    return bytes;
}

// Takes a copy of the page because it overwrites header fields. The checksum covers the whole page
// with its own four bytes at zero, so they are cleared first and filled last.
std::string serialise(Page page, std::uint32_t sequence) {
    put_le32(page.header, SEQUENCE_AT, sequence);
    put_le32(page.header, CRC_AT, 0);
    std::string bytes = page.header;
    bytes += static_cast<char>(page.lacing.size());
    for (const std::uint8_t value : page.lacing) bytes += static_cast<char>(value);
    bytes += page.data;
    put_le32(bytes, CRC_AT, crc_of(bytes));
    return bytes;
}

// Each length is checked before the bytes it announces are read. Empty input gives an empty list,
// which replace turns down.
std::optional<std::vector<Page>> read_pages(std::string_view bytes) {
    std::vector<Page> pages;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.size() < at + HEADER_BYTES || bytes.substr(at, 4) != CAPTURE) return std::nullopt;
        Page page;
        page.header = std::string(bytes.substr(at, HEADER_BYTES - 1));
        const std::size_t segments = static_cast<std::uint8_t>(bytes[at + HEADER_BYTES - 1]);
        if (bytes.size() < at + HEADER_BYTES + segments) return std::nullopt;
        std::size_t data_bytes = 0;
        for (std::size_t index = 0; index < segments; ++index) {
            page.lacing.push_back(static_cast<std::uint8_t>(bytes[at + HEADER_BYTES + index]));
            data_bytes += page.lacing.back();
        }
        const std::size_t data_at = at + HEADER_BYTES + segments;
        if (bytes.size() < data_at + data_bytes) return std::nullopt;
        page.data = std::string(bytes.substr(data_at, data_bytes));
        pages.push_back(std::move(page));
        at = data_at + data_bytes;
    }
    return pages;
}

// The packets the first pages carry, up to the end of the last Vorbis header, and how many pages that took.
std::optional<std::pair<std::vector<std::string>, std::size_t>> header_packets(
    const std::vector<Page>& pages) {
    // The last entry is the packet still being collected. A lacing value below 255 closes it and
    // opens the next: 255, 90 is one packet of 345 bytes, and 255, 0 one of 255.
    std::vector<std::string> packets(1);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        std::size_t offset = 0;
        for (const std::uint8_t value : pages[page].lacing) {
            packets.back() += pages[page].data.substr(offset, value);
            offset += value;
            if (value < MAX_SEGMENTS) packets.emplace_back();
        }
        if (packets.size() > VORBIS_HEADERS) {
            // Exactly three packets may have ended by here; a fourth ending on the same page gives
            // none.
            packets.pop_back();
            if (packets.size() != VORBIS_HEADERS) return std::nullopt;
            return std::make_pair(packets, page + 1);
        }
    }
    return std::nullopt;
}

// Pages holding `packets` after the first header page, laced as Ogg lays them out.
std::vector<Page> paginate(const std::vector<std::string>& packets, const std::string& template_header) {
    std::vector<Page> pages(1);
    pages.back().header = template_header;
    bool is_continued = false;
    for (const std::string& packet : packets) {
        for (std::size_t offset = 0;; offset += MAX_SEGMENTS) {
            // Checked before a segment is added, so a new page starts only when there is something
            // to put on it.
            if (pages.back().lacing.size() == MAX_SEGMENTS) {
                pages.emplace_back();
                pages.back().header = template_header;
                pages.back().header[5] = is_continued ? CONTINUED : 0;
            }
            // A packet ends with a value below 255, so 510 bytes become 255, 255, 0. Without that
            // 0 a reader would join it to the next packet.
            const std::size_t size = std::min(MAX_SEGMENTS, packet.size() - offset);
            pages.back().lacing.push_back(static_cast<std::uint8_t>(size));
            pages.back().data += packet.substr(offset, size);
            is_continued = size == MAX_SEGMENTS;
            if (!is_continued) break;
        }
    }
    return pages;
}

}  // namespace

std::optional<std::string> OggVendor::replace(std::string_view bytes, std::string_view vendor) {
    const std::optional<std::vector<Page>> pages = read_pages(bytes);
    if (!pages || pages->size() < 2) return std::nullopt;
    const auto headers = header_packets(*pages);
    if (!headers || headers->first[1].substr(0, 7) != "\x03vorbis") return std::nullopt;
    std::string comment = "\x03vorbis" + le32(static_cast<std::uint32_t>(vendor.size()));
    comment += vendor;
    // No comments follow the vendor text, then comes the framing bit Vorbis requires at this
    // header's end.
    comment += le32(0);
    comment += '\x01';
    // The copied header carries the serial number that ties a page to its stream. The flags are
    // cleared, since paginate marks continued pages itself.
    std::string header_template = (*pages)[1].header;
    header_template[5] = 0;
    std::vector<Page> rewritten{(*pages)[0]};
    for (Page& page : paginate({comment, headers->first[2]}, header_template))
        rewritten.push_back(std::move(page));
    // The count includes the first page, so copying resumes right after the last old header page.
    rewritten.insert(rewritten.end(), pages->begin() + static_cast<std::ptrdiff_t>(headers->second),
                     pages->end());
    std::string out;
    for (std::size_t index = 0; index < rewritten.size(); ++index) {
        out += serialise(rewritten[index], static_cast<std::uint32_t>(index));
    }
    return out;
}

}  // namespace foldwick
