// CRC-32 by carry-less multiplication: the data is cut into lanes that are
// folded forward over the message, merged into one 128-bit lane and reduced
// to the 32-bit register by Barrett reduction. This is the folding method
// of Gopal et al., "Fast CRC Computation for Generic Polynomials Using
// PCLMULQDQ Instruction" (Intel, 2009), in the bit-reflected form the CRC
// uses. Two widths: eight 128-bit lanes (PCLMULQDQ), and four 512-bit lanes
// (VPCLMULQDQ, AVX-512), which runs at about the speed of memcpy.

#include <iterator>

#include "savedata/crc32_paths.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GAFFER_CRC32_FOLDING 1
#endif

namespace savedata::crc32 {

#ifdef GAFFER_CRC32_FOLDING
namespace {

// The generator polynomial with its x^32 term, in normal bit order.
constexpr std::uint64_t kGenerator = 0x104C11DB7u;

// x^n mod G over GF(2).
constexpr std::uint64_t PowerOfX(unsigned n) {
    std::uint64_t r = 1;
    for (unsigned i = 0; i < n; ++i) {
        r <<= 1;
        if ((r >> 32) & 1u) {
            r ^= kGenerator;
        }
    }
    return r;
}

constexpr std::uint64_t Reflect(std::uint64_t v, unsigned bits) {
    std::uint64_t r = 0;
    for (unsigned i = 0; i < bits; ++i) {
        r |= ((v >> i) & 1u) << (bits - 1 - i);
    }
    return r;
}

// Multiplying a 128-bit lane by these moves it `distance` bits further along
// the message: its low half by x^(distance + 32), its high half by
// x^(distance - 32), in reflected order and shifted by one for the
// 64 x 64 -> 127-bit product.
struct FoldConstants {
    std::uint64_t low;
    std::uint64_t high;
};
constexpr FoldConstants FoldBy(unsigned distance) {
    return {Reflect(PowerOfX(distance + 32), 32) << 1, Reflect(PowerOfX(distance - 32), 32) << 1};
}

// floor(x^64 / G), reflected: Barrett's estimate of the quotient. Long
// division of x^64, one dividend bit shifted in per step.
constexpr std::uint64_t BarrettMu() {
    std::uint64_t remainder = 0;
    std::uint64_t quotient = 0;
    for (int bit = 64; bit >= 0; --bit) {
        remainder = (remainder << 1) | (bit == 64 ? 1u : 0u);
        if ((remainder >> 32) & 1u) {
            remainder ^= kGenerator;
            quotient |= std::uint64_t{1} << bit;
        }
    }
    return Reflect(quotient, 33);
}

constexpr std::size_t kLaneBytes = 16;
constexpr std::size_t kLanes = 8;
constexpr std::size_t kBlockBytes = kLanes * kLaneBytes;
constexpr std::size_t kWideLaneBytes = 64;
constexpr std::size_t kWideLanes = 4;
constexpr std::size_t kWideBlockBytes = kWideLanes * kWideLaneBytes;

constexpr FoldConstants kByBlock = FoldBy(8 * kBlockBytes);
constexpr FoldConstants kByWideBlock = FoldBy(8 * kWideBlockBytes);
constexpr FoldConstants kByWideLane = FoldBy(8 * kWideLaneBytes);
constexpr FoldConstants kByLane = FoldBy(8 * kLaneBytes);
constexpr std::uint64_t kBy64 = Reflect(PowerOfX(64), 32) << 1;
constexpr std::uint64_t kReflectedGenerator = Reflect(kGenerator, 33);
constexpr std::uint64_t kMu = BarrettMu();

// source: the constants published with the method for four 128-bit lanes
// (Linux, arch/x86/crypto/crc32-pclmul_asm.S: R1-R5, the polynomial, mu).
static_assert(FoldBy(512).low == 0x154442BD4u && FoldBy(512).high == 0x1C6E41596u);
static_assert(kByLane.low == 0x1751997D0u && kByLane.high == 0x0CCAA009Eu);
static_assert(kBy64 == 0x163CD6124u);
static_assert(kReflectedGenerator == 0x1DB710641u && kMu == 0x1F7011641u);

#define GAFFER_FOLD __attribute__((target("pclmul,sse4.1")))
#define GAFFER_WIDE_FOLD __attribute__((target("vpclmulqdq,avx512f,avx512vl,pclmul,sse4.1")))

long long Bits(std::uint64_t v) {
    return static_cast<long long>(v);
}

GAFFER_FOLD inline __m128i Constants(FoldConstants k) {
    return _mm_set_epi64x(Bits(k.high), Bits(k.low));
}

GAFFER_FOLD inline __m128i Load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

GAFFER_FOLD inline __m128i Fold(__m128i lane, __m128i by, __m128i next) {
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(lane, by, 0x00), _mm_clmulepi64_si128(lane, by, 0x11)),
        next);
}

// Folds the whole 16-byte lanes left in [data, data + size) into x, then
// reduces x to the register.
GAFFER_FOLD std::uint32_t FinishLanes(__m128i x, const std::uint8_t* data, std::size_t size) {
    const __m128i byLane = Constants(kByLane);
    for (; size >= kLaneBytes; data += kLaneBytes, size -= kLaneBytes) {
        x = Fold(x, byLane, Load(data));
    }
    // 128 bits to 96: the low half moved past the high half.
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(x, byLane, 0x10));
    // 96 bits to 64.
    x = _mm_xor_si128(
        _mm_srli_si128(x, 4),
        _mm_clmulepi64_si128(_mm_and_si128(x, low32), _mm_set_epi64x(0, Bits(kBy64)), 0x00));
    // Barrett reduction of the 64 bits to the 32-bit remainder.
    const __m128i barrett = _mm_set_epi64x(Bits(kMu), Bits(kReflectedGenerator));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

// size: at least kBlockBytes.
GAFFER_FOLD std::uint32_t FoldLanes(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    __m128i lanes[kLanes];
    for (std::size_t i = 0; i < kLanes; ++i) {
        lanes[i] = Load(data + kLaneBytes * i);
    }
    lanes[0] = _mm_xor_si128(lanes[0], _mm_cvtsi32_si128(static_cast<int>(crc)));
    data += kBlockBytes;
    size -= kBlockBytes;

    const __m128i byBlock = Constants(kByBlock);
    for (; size >= kBlockBytes; data += kBlockBytes, size -= kBlockBytes) {
        for (std::size_t i = 0; i < kLanes; ++i) {
            lanes[i] = Fold(lanes[i], byBlock, Load(data + kLaneBytes * i));
        }
    }

    const __m128i byLane = Constants(kByLane);
    __m128i x = lanes[0];
    for (std::size_t i = 1; i < kLanes; ++i) {
        x = Fold(x, byLane, lanes[i]);
    }
    return FinishLanes(x, data, size);
}

GAFFER_WIDE_FOLD inline __m512i WideConstants(FoldConstants k) {
    return _mm512_set4_epi64(Bits(k.high), Bits(k.low), Bits(k.high), Bits(k.low));
}

GAFFER_WIDE_FOLD inline __m512i WideFold(__m512i lane, __m512i by, __m512i next) {
    // 0x96: the three-way exclusive or.
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(lane, by, 0x00),
                                     _mm512_clmulepi64_epi128(lane, by, 0x11), next, 0x96);
}

// size: at least kWideBlockBytes.
GAFFER_WIDE_FOLD std::uint32_t FoldWideLanes(std::uint32_t crc, const std::uint8_t* data,
                                             std::size_t size) {
    __m512i lanes[kWideLanes];
    for (std::size_t i = 0; i < kWideLanes; ++i) {
        lanes[i] = _mm512_loadu_si512(data + kWideLaneBytes * i);
    }
    lanes[0] = _mm512_xor_si512(lanes[0],
                                _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(crc))));
    data += kWideBlockBytes;
    size -= kWideBlockBytes;

    const __m512i byBlock = WideConstants(kByWideBlock);
    for (; size >= kWideBlockBytes; data += kWideBlockBytes, size -= kWideBlockBytes) {
        for (std::size_t i = 0; i < kWideLanes; ++i) {
            lanes[i] = WideFold(lanes[i], byBlock, _mm512_loadu_si512(data + kWideLaneBytes * i));
        }
    }

    const __m512i byWideLane = WideConstants(kByWideLane);
    __m512i z = lanes[0];
    for (std::size_t i = 1; i < kWideLanes; ++i) {
        z = WideFold(z, byWideLane, lanes[i]);
    }
    // The four 128-bit parts of the one wide lane, in message order (stored
    // rather than extracted: g++ 12's extract intrinsic warns in its header).
    alignas(64) __m128i parts[kWideLaneBytes / kLaneBytes];
    _mm512_store_si512(parts, z);
    const __m128i byLane = Constants(kByLane);
    __m128i x = parts[0];
    for (std::size_t i = 1; i < std::size(parts); ++i) {
        x = Fold(x, byLane, parts[i]);
    }
    return FinishLanes(x, data, size);
}

}  // namespace

bool CanFold() {
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

bool CanFoldWide() {
    return CanFold() && __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx512f") &&
           __builtin_cpu_supports("avx512vl");
}

std::uint32_t UpdateFolded(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    if (size < kBlockBytes) {
        return UpdateSliced(crc, data, size);
    }
    const std::size_t whole = size & ~(kLaneBytes - 1);
    return UpdateSliced(FoldLanes(crc, data, whole), data + whole, size - whole);
}

std::uint32_t UpdateWideFolded(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    if (size < kWideBlockBytes) {
        return UpdateFolded(crc, data, size);
    }
    const std::size_t whole = size & ~(kLaneBytes - 1);
    return UpdateSliced(FoldWideLanes(crc, data, whole), data + whole, size - whole);
}

#else

bool CanFold() {
    return false;
}

bool CanFoldWide() {
    return false;
}

std::uint32_t UpdateFolded(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    return UpdateSliced(crc, data, size);
}

std::uint32_t UpdateWideFolded(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    return UpdateSliced(crc, data, size);
}

#endif

}  // namespace savedata::crc32
