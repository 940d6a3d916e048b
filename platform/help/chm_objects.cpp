// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/chm_objects.h"

#include "text/ascii.h"

namespace zantrix {

namespace {

// Writes the value low byte first, the same order TakeU32 reads.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// With fewer than four bytes left, it returns false and leaves both `in` and `value` unchanged.
// Otherwise it consumes the four bytes.
bool TakeU32(std::span<const std::uint8_t>& in, std::uint32_t& value) {
    if (in.size() < 4) {
        return false;
    }
    value = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
            static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
    in = in.subspan(4);
    return true;
}

}  // namespace

std::string LowerCasePath(std::string_view path) {
    return AsciiLowered(path);
}

void AppendObjectRecord(std::vector<std::uint8_t>& stream, std::string_view path,
                        std::span<const std::uint8_t> data) {
    // The lengths are only truncated to 32 bits here; the limits are checked only when
    // ParseObjectRecords reads the stream back.
    PutU32(stream, static_cast<std::uint32_t>(path.size()));
    stream.insert(stream.end(), path.begin(), path.end());
    PutU32(stream, static_cast<std::uint32_t>(data.size()));
    stream.insert(stream.end(), data.begin(), data.end());
}

std::optional<ChmObjects> ParseObjectRecords(std::span<const std::uint8_t> stream) {
    ChmObjects objects;
    std::uint64_t total = 0;
    std::size_t count = 0;
    while (!stream.empty()) {
        std::uint32_t pathLength = 0;
        // A length of zero is rejected before path.front() is used below. A path length larger
        // than the remaining bytes means the stream was cut.
        if (!TakeU32(stream, pathLength) || pathLength == 0 || pathLength > kMaxChmPathLength ||
            pathLength > stream.size()) {
            return std::nullopt;
        }
        const std::string path(stream.begin(), stream.begin() + pathLength);
        stream = stream.subspan(pathLength);
        std::uint32_t dataLength = 0;
        // A path containing a NUL is refused, as is one not starting with "/".
        if (path.front() != '/' || path.find('\0') != std::string::npos ||
            !TakeU32(stream, dataLength) || dataLength > kMaxChmObjectBytes ||
            dataLength > stream.size()) {
            return std::nullopt;
        }
        // Count and total include objects that a later duplicate path replaces. The total is
        // 64-bit, so adding many 32-bit lengths cannot wrap before it is compared with the limit.
        total += dataLength;
        if (++count > kMaxChmObjects || total > kMaxChmTotalBytes) {
            return std::nullopt;
        }
        // The key is the lower-cased path, and assign replaces the data of an earlier object with
        // the same path.
        objects[LowerCasePath(path)].assign(stream.begin(), stream.begin() + dataLength);
        stream = stream.subspan(dataLength);
    }
    return objects;
}

}  // namespace zantrix
