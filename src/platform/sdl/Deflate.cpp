/*
 * Wraps bytes in a zlib stream, either copied into stored blocks or compressed into one block of
 * the fixed Huffman code. Both ways begin with the same two header bytes and end with the Adler-32
 * of the uncompressed input. The compressing way looks up earlier copies of the coming bytes
 * through hash chains and writes each as a length and a distance, or else a plain literal. Its bit
 * writer appends to the vector that already holds the header, so it has to be flushed before the
 * checksum follows.
 */
#include "platform/sdl/Deflate.h"

#include <algorithm>
#include <array>

namespace vintrel {

namespace {

// Most significant byte first, unlike the two length fields of a stored block.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Deflate packs bits from the least significant end; Huffman codes go in most significant bit first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // At most 7 bits wait between calls, so the longest field here, 13 bits, fits the accumulator.
  // `value` must have no bits above `count`, or they would mix into the next field.
  void Put(std::uint32_t value, int count) {
    acc_ |= value << used_;
    used_ += count;
    while (used_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(acc_ & 0xFFu));
      acc_ >>= 8;
      used_ -= 8;
    }
  }
  void PutCode(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed = (reversed << 1) | ((code >> i) & 1u);
    Put(reversed, length);
  }
  // Pads the last byte with zero bits, so that whole bytes can follow.
  void Flush() {
    if (used_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_ & 0xFFu));
    acc_ = 0;
    used_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint32_t acc_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void PutSymbol(BitWriter& bits, int symbol) {
  const auto s = static_cast<std::uint32_t>(symbol);
  if (symbol < 144) {
    bits.PutCode(0x30 + s, 8);
  } else if (symbol < 256) {
    // Literal 200 becomes 0x190 + 56 = 0x1C8 in nine bits.
    bits.PutCode(0x190 + s - 144, 9);
  } else if (symbol < 280) {
    bits.PutCode(s - 256, 7);
  } else {
    bits.PutCode(0xC0 + s - 280, 8);
  }
}

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Takes the last table entry not above the value and writes the remainder as extra bits. Length 20
// gives entry 12 (base 19), symbol 269 and a 1 in two bits; distance 100 gives entry 13 (base 97)
// and a 3 in five bits. Length must be at least 3 and distance at least 1, or the walks run off
// the front of the tables.
void PutMatch(BitWriter& bits, int length, int distance) {
  int l = 28;
  while (kLengthBase[static_cast<std::size_t>(l)] > length) --l;
  PutSymbol(bits, 257 + l);
  bits.Put(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]),
           kLengthExtra[static_cast<std::size_t>(l)]);
  int d = 29;
  while (kDistBase[static_cast<std::size_t>(d)] > distance) --d;
  bits.PutCode(static_cast<std::uint32_t>(d), 5);
  bits.Put(static_cast<std::uint32_t>(distance - kDistBase[static_cast<std::size_t>(d)]),
           kDistExtra[static_cast<std::size_t>(d)]);
}

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kMaxChain = 48;  // candidates tried per position: speed over the last percent
constexpr int kHashBits = 15;

// Reads three bytes, so callers first check that many remain. The top 15 bits of the product index
// the table of chain heads.
std::uint32_t Hash3(const std::uint8_t* p) {
  const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

std::vector<std::uint8_t> ZlibHeader() {
  return {0x78, 0x01};
}

}  // namespace

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1, b = 0;
  // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the modulo.
  for (std::size_t i = 0; i < bytes.size(); i += 5552) {
    const std::size_t end = std::min(bytes.size(), i + 5552);
    for (std::size_t j = i; j < end; ++j) {
      a += bytes[j];
      b += a;
    }
    a %= kMod;
    b %= kMod;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> ZlibStored(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> z = ZlibHeader();
  constexpr std::size_t kBlock = 65535;
  std::size_t at = 0;
  // The body runs once even for empty input, since the stream needs a final block.
  do {
    const std::size_t n = std::min(kBlock, data.size() - at);
    const bool last = at + n == data.size();
    z.push_back(last ? 1 : 0);
    const auto len = static_cast<std::uint16_t>(n);
    const auto nlen = static_cast<std::uint16_t>(~len);
    z.push_back(static_cast<std::uint8_t>(len & 0xFF));
    z.push_back(static_cast<std::uint8_t>(len >> 8));
    z.push_back(static_cast<std::uint8_t>(nlen & 0xFF));
    z.push_back(static_cast<std::uint8_t>(nlen >> 8));
    z.insert(z.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
             data.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < data.size());
  Put32(z, Adler32(data));
  return z;
}

std::vector<std::uint8_t> ZlibPacked(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> z = ZlibHeader();
  BitWriter bits(z);
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // of the fixed code
  const int n = static_cast<int>(data.size());
  // `head` has the newest position for each hash, `prev` the one before it, in a ring by position
  // modulo the window; -1 ends a chain.
  std::vector<int> head(std::size_t{1} << kHashBits, -1);
  std::vector<int> prev(kWindow, -1);
  auto insert = [&](int pos) {
    if (pos + kMinMatch > n) return;
    const std::uint32_t h = Hash3(&data[static_cast<std::size_t>(pos)]);
    // The old head must be linked before the next line overwrites it.
    prev[static_cast<std::size_t>(pos % kWindow)] = head[h];
    head[h] = pos;
  };
  int i = 0;
  while (i < n) {
    int bestLength = 0, bestDistance = 0;
    if (i + kMinMatch <= n) {
      const int limit = std::min(kMaxMatch, n - i);
      int candidate = head[Hash3(&data[static_cast<std::size_t>(i)])];
      for (int tries = 0; candidate >= 0 && i - candidate <= kWindow && tries < kMaxChain; ++tries) {
        int length = 0;
        // The candidate may run into the bytes being matched: a long run of one byte matches at
        // distance 1.
        while (length < limit && data[static_cast<std::size_t>(candidate + length)] ==
                                     data[static_cast<std::size_t>(i + length)]) {
          ++length;
        }
        // Chains go from near to far, so on equal lengths the nearer candidate stays, which never
        // needs more distance bits.
        if (length > bestLength) {
          bestLength = length;
          bestDistance = i - candidate;
          if (length == limit) break;
        }
        const int older = prev[static_cast<std::size_t>(candidate % kWindow)];
        if (older >= candidate) break;  // the slot was reused by a newer position
        candidate = older;
      }
    }
    if (bestLength >= kMinMatch) {
      PutMatch(bits, bestLength, bestDistance);
      // Positions inside the match are entered too, so later matches can start there.
      for (int k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      PutSymbol(bits, data[static_cast<std::size_t>(i)]);
      insert(i);
      ++i;
    }
  }
  PutSymbol(bits, 256);  // end of block
  bits.Flush();
  Put32(z, Adler32(data));
  return z;
}

}  // namespace vintrel
