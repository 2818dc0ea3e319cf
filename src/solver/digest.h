// A digest of a stream of bytes, to tell whether the bytes read back are the
// bytes written: the report digests what it writes, the comparison what it
// reads of out.txt, and the two must be equal for a verdict.
// Rule: CRC-32C of the bytes (the Castagnoli polynomial, as the SSE4.2
// instruction computes it), taken eight bytes at a time, with the count of
// bytes beside it: 64 bits in all. The digest of the same bytes is the same
// however they were cut into pieces, since the CRC runs byte after byte.
// Time: one instruction a word where the CPU has SSE4.2 (chosen when the
// program runs, as the relaxation chooses AVX2), a table lookup a byte where
// it has not. It is no defence against a writer that means to deceive, only
// against another program's bytes: two different streams of the same length
// share a digest by a chance of 1 in 2^32.
// Status: the comparison fuzzer digests the same bytes cut into random
// pieces, through both ways, and checks that they agree.
#pragma once

#include <cstddef>
#include <cstdint>

// A CRC starts with all its bits set, so that leading NUL bytes count.
constexpr std::uint32_t CRC_START = ~std::uint32_t{0};

struct Digest {
    std::uint32_t crc = CRC_START;
    std::uint64_t bytes = 0;
};

// Adds size bytes to the digest.
void digest_bytes(Digest& digest, const char* bytes, std::size_t size);

// The digest of everything so far.
std::uint64_t digest_value(const Digest& digest);

// The two ways, for the fuzzer to hold equal: the table (any CPU), and the
// instruction (only where the CPU has it; false otherwise, with crc unchanged).
std::uint32_t crc_by_table(std::uint32_t crc, const char* bytes, std::size_t size);
bool crc_by_instruction(std::uint32_t& crc, const char* bytes, std::size_t size);
