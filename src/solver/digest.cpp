// The digest's CRC-32C: see digest.h. The table is made once, at compile time;
// the instruction's copy is compiled for SSE4.2 and taken only on a CPU that
// has it, so the binary still runs on any x86-64.
#include "digest.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
// Folds bytes into a running 32-bit CRC register, one byte at a time through TABLE or mostly eight
// at a time through the CPU's instruction, both ending at the same value. digest_bytes goes
// through whichever function CRC points to and adds to the byte count. The register is kept
// uncomplemented between calls, so that each piece continues where the last stopped; digest_value
// complements only its result, so a digest can be read midway and then extended.
constexpr std::uint32_t CASTAGNOLI = 0x82F63B78U;  // reflected
constexpr std::size_t WORD = sizeof(std::uint64_t);
constexpr std::uint32_t BYTE_VALUES = 256;
constexpr int BYTE_BITS = 8;
constexpr std::uint32_t LOW_BYTE = 0xFFU;
constexpr unsigned CRC_BITS = 32;

constexpr std::array<std::uint32_t, BYTE_VALUES> crc_table()
{
    std::array<std::uint32_t, BYTE_VALUES> table{};
    for (std::uint32_t byte = 0; byte < BYTE_VALUES; ++byte) {
        // Each 1 bit shifted out folds in the polynomial: byte 128 shifts down to 1 in seven
        // rounds, and the eighth leaves 0x82F63B78 as its entry.
        std::uint32_t crc = byte;
        for (int bit = 0; bit < BYTE_BITS; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1U) != 0 ? CASTAGNOLI : 0);
        }
        table[byte] = crc;
    }
    return table;
}
constexpr std::array<std::uint32_t, BYTE_VALUES> TABLE = crc_table();

#if defined(__GNUC__) && defined(__x86_64__)
template <typename T>
T load(const char* bytes)
{
    T value = 0;
    // Copied, since bytes may start at any address, where reading through a cast pointer would
    // break the alignment and aliasing rules.
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Four words a step, then one, then the last bytes as 4, 2 and 1 of them.
[[gnu::target("sse4.2")]] std::uint32_t crc_sse42(std::uint32_t crc, const char* bytes, std::size_t size)
{
    constexpr std::size_t STEP = 4 * WORD;
    std::uint64_t wide = crc;
    const char* at = bytes;
    const char* const end = bytes + size;
    for (; end - at >= static_cast<std::ptrdiff_t>(STEP); at += STEP) {
        wide = __builtin_ia32_crc32di(wide, load<std::uint64_t>(at));
        wide = __builtin_ia32_crc32di(wide, load<std::uint64_t>(at + WORD));
        wide = __builtin_ia32_crc32di(wide, load<std::uint64_t>(at + 2 * WORD));
        wide = __builtin_ia32_crc32di(wide, load<std::uint64_t>(at + 3 * WORD));
    }
    for (; end - at >= static_cast<std::ptrdiff_t>(WORD); at += WORD) {
        wide = __builtin_ia32_crc32di(wide, load<std::uint64_t>(at));
    }
    auto narrow = static_cast<std::uint32_t>(wide);
    const std::size_t left = static_cast<std::size_t>(end - at);
    // Fewer than 8 bytes are left, so the bits of left name the pieces: of 47 bytes, 32 go in one
    // step, 8 as a word, and 7 as 4, 2 and 1.
    if ((left & 4U) != 0) {
        narrow = __builtin_ia32_crc32si(narrow, load<std::uint32_t>(at));
        at += 4;
    }
    if ((left & 2U) != 0) {
        narrow = __builtin_ia32_crc32hi(narrow, load<std::uint16_t>(at));
        at += 2;
    }
    if ((left & 1U) != 0) {
        narrow = __builtin_ia32_crc32qi(narrow, static_cast<unsigned char>(*at));
    }
    return narrow;
}
bool has_sse42() noexcept { return __builtin_cpu_supports("sse4.2"); }
#else
std::uint32_t crc_sse42(std::uint32_t crc, const char* bytes, std::size_t size)
{
    return crc_by_table(crc, bytes, size);
}
bool has_sse42() noexcept { return false; }
#endif

using Crc = std::uint32_t (*)(std::uint32_t, const char*, std::size_t);
// Chosen once, when the program starts.
const Crc CRC = has_sse42() ? crc_sse42 : crc_by_table;
}  // namespace

std::uint32_t crc_by_table(std::uint32_t crc, const char* bytes, std::size_t size)
{
    for (std::size_t at = 0; at < size; ++at) {
        // The register's low byte, XORed with the input byte, picks the entry; its other three
        // bytes move down.
        crc = (crc >> BYTE_BITS) ^ TABLE[(crc ^ static_cast<unsigned char>(bytes[at])) & LOW_BYTE];
    }
    return crc;
}

bool crc_by_instruction(std::uint32_t& crc, const char* bytes, std::size_t size)
{
    const bool has = has_sse42();
    crc = has ? crc_sse42(crc, bytes, size) : crc;
    return has;
}

void digest_bytes(Digest& digest, const char* bytes, std::size_t size)
{
    digest.crc = CRC(digest.crc, bytes, size);
    digest.bytes += size;
}

std::uint64_t digest_value(const Digest& digest)
{
    // An empty digest gives 0. A count of 2^32 or more reaches into the CRC's half, hence XOR.
    return (std::uint64_t{~digest.crc} << CRC_BITS) ^ digest.bytes;
}
