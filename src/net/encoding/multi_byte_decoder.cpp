// The Encoding Standard's decoders for gb18030 (and GBK), Big5, EUC-JP, ISO-2022-JP,
// Shift_JIS and EUC-KR. Their framing is the standard's, byte for byte: where a sequence
// begins and ends, which bytes an error consumes and which ASCII byte is read again, so a
// broken sequence can never swallow the text after it. The code points of complete
// sequences come from the system's tables (CodeTable, one set per thread) instead of the
// standard's indexes, tens of thousands of entries that would buy little for the error
// bodies decoded here.
// Known differences from the standard that remain (body_decoding_reference_test.cpp holds
// the exact list):
// - Big5: Hong Kong characters of HKSCS-2008 that glibc's BIG5-HKSCS lacks (leads 0x8E to
//   0xA0, C6CF to C6DF, leads 0xFA to 0xFE); the control pictures A3C0 to A3E0, which no
//   system table holds; F9FE, U+2593 where the standard gives U+FFED;
// - gb18030: glibc's table is GB18030-2005's: A3A0 gives a private-use code point where
//   the standard gives U+3000, six FExx pairs give supplementary-plane characters where
//   it keeps private-use ones, and the four-byte sequences that GB18030-2022 gave to
//   U+9FB4 to U+9FBB and U+FE10 to U+FE19 give none.
// Half-width katakana, the private-use block of Shift_JIS and the four Big5 pairs that
// stand for two code points are computed here, as the standard does.
#include <cstdint>

#include "base/utf8.hpp"
#include "net/encoding/code_table.hpp"
#include "net/encoding/encoding.hpp"

namespace brisalen::net::encoding {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool in_range(std::uint8_t b, std::uint8_t lo, std::uint8_t hi) { return b >= lo && b <= hi; }
bool is_ascii(std::uint8_t b) { return b < 0x80; }

// The input as the decoders read it: a position, and the bytes after it.
class Input {
 public:
  explicit Input(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return pos_ >= bytes_.size(); }
  bool has(std::size_t ahead) const { return pos_ + ahead < bytes_.size(); }
  std::uint8_t at(std::size_t ahead) const { return bytes_[pos_ + ahead]; }
  void skip(std::size_t count) { pos_ += count; }
  void skip_rest() { pos_ = bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// One output: a code point, or U+FFFD for an error.
void emit(std::string& out, std::optional<char32_t> code_point) { append_utf8(out, code_point.value_or(kReplacement)); }

// An error after a lead byte: the standard reads an ASCII trail byte again (only the lead
// is consumed) and consumes both otherwise.
void error_after_lead(Input& in, std::string& out, std::uint8_t trail) {
  emit(out, std::nullopt);
  in.skip(is_ascii(trail) ? 1 : 2);
}

// The standard's index jis0208, by pointer: Microsoft's code page 932 holds it with the
// same mappings (U+FF5E for the wave dash, row 13, the IBM extensions), at the pointer's
// Shift_JIS bytes; glibc's EUC-JP fills what it lacks.
class Jis0208 {
 public:
  std::optional<char32_t> operator()(unsigned pointer) {
    const unsigned lead = pointer / 188, trail = pointer % 188;
    if (lead <= 0xFC - 0xC1) {
      if (auto found = cp932_.lookup({static_cast<std::uint8_t>(lead + (lead < 0x1F ? 0x81 : 0xC1)),
                                      static_cast<std::uint8_t>(trail + (trail < 0x3F ? 0x40 : 0x41))})) {
        return found;
      }
    }
    if (pointer >= 94 * 94) return std::nullopt;
    return euc_jp_.lookup(
        {static_cast<std::uint8_t>(0xA1 + pointer / 94), static_cast<std::uint8_t>(0xA1 + pointer % 94)});
  }
  // The standard's index jis0212, by its two bytes (each 0xA1 to 0xFE).
  std::optional<char32_t> jis0212(std::uint8_t lead, std::uint8_t trail) { return euc_jp_.lookup({0x8F, lead, trail}); }

 private:
  CodeTable euc_jp_{"EUC-JP"};
  CodeTable cp932_{"CP932"};
};

// The loop the double-byte decoders share: ASCII passes as it is, and `lead` decodes the
// sequence that begins with any other byte.
template <class Lead>
std::string decode_sequences(Input in, Lead lead) {
  std::string out;
  while (!in.done()) {
    const std::uint8_t first = in.at(0);
    if (is_ascii(first)) {
      out += static_cast<char>(first);
      in.skip(1);
    } else {
      lead(in, out, first);
    }
  }
  return out;
}

// A byte that begins no sequence, or a lead with nothing after it: one error, one byte.
bool lone_byte(Input& in, std::string& out, bool begins_sequence) {
  if (begins_sequence && in.has(1)) return false;
  emit(out, std::nullopt);
  in.skip(1);
  return true;
}

// A pair's code point, or the error after its lead.
void pair_or_error(Input& in, std::string& out, std::uint8_t trail, std::optional<char32_t> found) {
  if (!found) return error_after_lead(in, out, trail);
  emit(out, found);
  in.skip(2);
}

std::string decode_gb18030(Input input) {
  thread_local CodeTable table("GB18030");
  return decode_sequences(input, [](Input& in, std::string& out, std::uint8_t first) {
    if (first == 0x80) {
      emit(out, 0x20AC);
      in.skip(1);
      return;
    }
    if (lone_byte(in, out, first != 0xFF)) return;
    const std::uint8_t second = in.at(1);
    if (!in_range(second, 0x30, 0x39)) {
      std::optional<char32_t> found;
      if (in_range(second, 0x40, 0x7E) || in_range(second, 0x80, 0xFE)) found = table.lookup({first, second});
      return pair_or_error(in, out, second, found);
    }
    // A four-byte sequence; cut off at the end, it is one error.
    if (!in.has(2) || (in_range(in.at(2), 0x81, 0xFE) && !in.has(3))) {
      emit(out, std::nullopt);
      in.skip_rest();
    } else if (!in_range(in.at(2), 0x81, 0xFE) || !in_range(in.at(3), 0x30, 0x39)) {
      // The second byte onwards is read again.
      emit(out, std::nullopt);
      in.skip(1);
    } else {
      emit(out, table.lookup({first, second, in.at(2), in.at(3)}));
      in.skip(4);
    }
  });
}

// The standard's index Big5: Microsoft's code page 950 for Big5 itself (U+2027, U+FF5E,
// U+20AC where other Big5 tables differ), except where it has only private-use code points
// (its user-defined rows); glibc's BIG5-HKSCS for those and the Hong Kong extension.
class Big5Index {
 public:
  std::optional<char32_t> operator()(std::uint8_t lead, std::uint8_t trail) {
    auto found = cp950_.lookup({lead, trail});
    if (found && !(*found >= 0xE000 && *found <= 0xF8FF)) return found;
    return hkscs_.lookup({lead, trail});
  }

 private:
  CodeTable cp950_{"CP950"};
  CodeTable hkscs_{"BIG5-HKSCS"};
};

std::string decode_big5(Input input) {
  thread_local Big5Index table;
  return decode_sequences(input, [](Input& in, std::string& out, std::uint8_t lead) {
    if (lone_byte(in, out, in_range(lead, 0x81, 0xFE))) return;
    const std::uint8_t trail = in.at(1);
    if (!in_range(trail, 0x40, 0x7E) && !in_range(trail, 0xA1, 0xFE)) return error_after_lead(in, out, trail);
    const unsigned pointer = (lead - 0x81) * 157 + (trail - (trail < 0x7F ? 0x40 : 0x62));
    // Four pairs stand for a letter and a combining mark.
    const char32_t base = pointer == 1133 || pointer == 1135 ? 0xCA : pointer == 1164 || pointer == 1166 ? 0xEA : 0;
    if (base == 0) return pair_or_error(in, out, trail, table(lead, trail));
    emit(out, base);
    emit(out, pointer == 1133 || pointer == 1164 ? 0x304 : 0x30C);
    in.skip(2);
  });
}

std::string decode_euc_jp(Input input) {
  thread_local Jis0208 jis;
  return decode_sequences(input, [](Input& in, std::string& out, std::uint8_t lead) {
    if (lone_byte(in, out, lead == 0x8E || lead == 0x8F || in_range(lead, 0xA1, 0xFE))) return;
    const std::uint8_t second = in.at(1);
    if (lead == 0x8E && in_range(second, 0xA1, 0xDF)) {
      emit(out, 0xFF61 - 0xA1 + second);
      in.skip(2);
    } else if (lead == 0x8F && in_range(second, 0xA1, 0xFE)) {
      // JIS X 0212: three bytes.
      if (!in.has(2)) {
        emit(out, std::nullopt);
        in.skip(2);
        return;
      }
      const std::uint8_t third = in.at(2);
      std::optional<char32_t> found;
      if (in_range(third, 0xA1, 0xFE)) found = jis.jis0212(second, third);
      emit(out, found);
      in.skip(found || !is_ascii(third) ? 3 : 2);
    } else if (in_range(lead, 0xA1, 0xFE) && in_range(second, 0xA1, 0xFE)) {
      emit(out, jis((lead - 0xA1) * 94 + second - 0xA1));
      in.skip(2);
    } else {
      error_after_lead(in, out, second);
    }
  });
}

std::string decode_shift_jis(Input input) {
  thread_local Jis0208 jis;
  return decode_sequences(input, [](Input& in, std::string& out, std::uint8_t lead) {
    if (lead == 0x80 || in_range(lead, 0xA1, 0xDF)) {
      emit(out, lead == 0x80 ? 0x80 : 0xFF61 - 0xA1 + lead);
      in.skip(1);
      return;
    }
    if (lone_byte(in, out, in_range(lead, 0x81, 0x9F) || in_range(lead, 0xE0, 0xFC))) return;
    const std::uint8_t trail = in.at(1);
    if (!in_range(trail, 0x40, 0x7E) && !in_range(trail, 0x80, 0xFC)) return error_after_lead(in, out, trail);
    const unsigned pointer = (lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 188 + trail - (trail < 0x7F ? 0x40 : 0x41);
    // The user-defined block maps to private use.
    const bool user_defined = pointer >= 8836 && pointer <= 10715;
    pair_or_error(in, out, trail, user_defined ? std::optional<char32_t>(0xE000 - 8836 + pointer) : jis(pointer));
  });
}

std::string decode_euc_kr(Input input) {
  thread_local CodeTable table("CP949");
  return decode_sequences(input, [](Input& in, std::string& out, std::uint8_t lead) {
    if (lone_byte(in, out, in_range(lead, 0x81, 0xFE))) return;
    const std::uint8_t trail = in.at(1);
    std::optional<char32_t> found;
    if (in_range(trail, 0x41, 0xFE)) found = table.lookup({lead, trail});
    pair_or_error(in, out, trail, found);
  });
}

// ISO-2022-JP is stateful: escape sequences switch between ASCII, JIS-Roman, half-width
// katakana and JIS X 0208 pairs. The states and the rule that two escapes in a row (with
// nothing between) are an error are the standard's.
std::string decode_iso_2022_jp(Input in) {
  enum class State { Ascii, Roman, Katakana, LeadByte, TrailByte };
  thread_local Jis0208 jis;
  std::string out;
  State state = State::Ascii;
  std::uint8_t lead = 0;
  bool escape_just_ended = false;  // the standard's "output flag"
  while (!in.done()) {
    const std::uint8_t b = in.at(0);
    if (b == 0x1B) {
      // An escape sequence: ESC ( B, ESC ( J, ESC ( I, ESC $ @ or ESC $ B.
      const bool cut_in_trail = state == State::TrailByte;
      if (cut_in_trail) {
        emit(out, std::nullopt);
        state = State::LeadByte;
      }
      std::optional<State> next;
      if (in.has(2) && in.at(1) == 0x28) {
        const std::uint8_t final = in.at(2);
        next = final == 0x42   ? std::optional(State::Ascii)
               : final == 0x4A ? std::optional(State::Roman)
               : final == 0x49 ? std::optional(State::Katakana)
                               : std::nullopt;
      } else if (in.has(2) && in.at(1) == 0x24 && (in.at(2) == 0x40 || in.at(2) == 0x42)) {
        next = State::LeadByte;
      }
      if (next) {
        if (escape_just_ended) emit(out, std::nullopt);
        escape_just_ended = true;
        state = *next;
        in.skip(3);
      } else {
        // Not an escape sequence: only ESC is consumed, and the bytes after it are read
        // again in the state the last escape set.
        emit(out, std::nullopt);
        in.skip(1);
      }
      continue;
    }
    escape_just_ended = false;
    switch (state) {
      case State::Ascii:
        emit(out, b != 0x0E && b != 0x0F && is_ascii(b) ? std::optional<char32_t>(b) : std::nullopt);
        in.skip(1);
        break;
      case State::Roman:
        emit(out, b == 0x5C                               ? std::optional<char32_t>(0xA5)
                  : b == 0x7E                             ? std::optional<char32_t>(0x203E)
                  : b != 0x0E && b != 0x0F && is_ascii(b) ? std::optional<char32_t>(b)
                                                          : std::nullopt);
        in.skip(1);
        break;
      case State::Katakana:
        emit(out, in_range(b, 0x21, 0x5F) ? std::optional<char32_t>(0xFF61 - 0x21 + b) : std::nullopt);
        in.skip(1);
        break;
      case State::LeadByte:
        if (in_range(b, 0x21, 0x7E)) {
          lead = b;
          state = State::TrailByte;
        } else {
          emit(out, std::nullopt);
        }
        in.skip(1);
        break;
      case State::TrailByte:
        state = State::LeadByte;
        emit(out, in_range(b, 0x21, 0x7E) ? jis((lead - 0x21) * 94 + b - 0x21) : std::nullopt);
        in.skip(1);
        break;
    }
  }
  if (state == State::TrailByte) emit(out, std::nullopt);
  return out;
}

}  // namespace

std::string decode_multi_byte(std::span<const std::uint8_t> bytes, const Encoding& encoding) {
  const Input in(bytes);
  switch (encoding.multi_byte) {
    case MultiByte::Gb18030: return decode_gb18030(in);
    case MultiByte::Big5: return decode_big5(in);
    case MultiByte::EucJp: return decode_euc_jp(in);
    case MultiByte::Iso2022Jp: return decode_iso_2022_jp(in);
    case MultiByte::ShiftJis: return decode_shift_jis(in);
    case MultiByte::EucKr: return decode_euc_kr(in);
  }
  return decode(bytes, utf8());
}

}  // namespace brisalen::net::encoding
