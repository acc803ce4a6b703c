// The body decoders against a standalone implementation of the Encoding Standard (the npm
// package @exodus/bytes, run by whatwg_decode.mjs): every single byte in every encoding,
// every two-byte pair of the multi-byte ones (with the three-byte JIS X 0212 and the
// four-byte gb18030 sequences), and random sequences. Where the system's code tables
// differ from the standard's indexes, the difference must be one of kKnownDifferences; a
// row that no longer explains any case fails too, so the table stays true.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "net/encoding/encoding.hpp"

namespace brisalen::net::encoding {
namespace {

using Sequence = std::vector<std::uint8_t>;

// Every encoding of the standard, by its name.
const char* const kEncodings[] = {
    "UTF-8",          "IBM866",       "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",     "ISO-8859-5",   "ISO-8859-6",
    "ISO-8859-7",     "ISO-8859-8",   "ISO-8859-8-I", "ISO-8859-10",  "ISO-8859-13",    "ISO-8859-14",  "ISO-8859-15",
    "ISO-8859-16",    "KOI8-R",       "KOI8-U",       "macintosh",    "windows-874",    "windows-1250", "windows-1251",
    "windows-1252",   "windows-1253", "windows-1254", "windows-1255", "windows-1256",   "windows-1257", "windows-1258",
    "x-mac-cyrillic", "GBK",          "gb18030",      "Big5",         "EUC-JP",         "ISO-2022-JP",  "Shift_JIS",
    "EUC-KR",         "replacement",  "UTF-16BE",     "UTF-16LE",     "x-user-defined",
};
const char* const kMultiByte[] = {"gb18030", "Big5", "EUC-JP", "ISO-2022-JP", "Shift_JIS", "EUC-KR"};

struct Case {
  std::string encoding;
  Sequence bytes;
};

bool in_range(std::uint8_t b, std::uint8_t lo, std::uint8_t hi) { return b >= lo && b <= hi; }

struct KnownDifference {
  std::string encoding;  // "gb18030" covers GBK too
  std::string why;
  std::function<bool(const Sequence&)> covers;  // a whole sequence of one to four bytes
};

bool pair_in(const Sequence& s, std::uint8_t lead, std::uint8_t lo, std::uint8_t hi) {
  return s.size() == 2 && s[0] == lead && in_range(s[1], lo, hi);
}

// A four-byte gb18030 sequence between two others, by the standard's pointer order.
bool gb18030_four_in(const Sequence& s, Sequence lo, Sequence hi) {
  const auto pointer = [](const Sequence& b) {
    return (((b[0] - 0x81) * 10 + (b[1] - 0x30)) * 126 + (b[2] - 0x81)) * 10 + (b[3] - 0x30);
  };
  return s.size() == 4 && pointer(s) >= pointer(lo) && pointer(s) <= pointer(hi);
}

// What the system's tables do differently from the standard's indexes. Every other
// difference is a fault.
const std::vector<KnownDifference> kKnownDifferences = {
    {"Big5", "Hong Kong characters of HKSCS-2008 that glibc's BIG5-HKSCS lacks",
     [](const Sequence& s) {
       return s.size() == 2 &&
              (in_range(s[0], 0x8E, 0xA0) || in_range(s[0], 0xFA, 0xFE) || pair_in(s, 0xC6, 0xCF, 0xDF));
     }},
    {"Big5", "A3C0 to A3E0: the control pictures U+2400 to U+2420, in no system table",
     [](const Sequence& s) { return pair_in(s, 0xA3, 0xC0, 0xE0); }},
    {"Big5", "F9FE: U+2593 in the system's tables, U+FFED in the standard's",
     [](const Sequence& s) {
       return s == Sequence{0xF9, 0xFE};
     }},
    {"gb18030", "A3A0: a private-use code point in glibc's GB18030-2005 table, U+3000 in the standard's",
     [](const Sequence& s) {
       return s == Sequence{0xA3, 0xA0};
     }},
    {"gb18030",
     "FE51, FE52, FE53, FE6C, FE76, FE91: supplementary-plane characters in glibc's table, private use in "
     "the standard's",
     [](const Sequence& s) {
       return s.size() == 2 && s[0] == 0xFE &&
              (s[1] == 0x51 || s[1] == 0x52 || s[1] == 0x53 || s[1] == 0x6C || s[1] == 0x76 || s[1] == 0x91);
     }},
    {"gb18030", "four-byte sequences that GB18030-2022 gave to U+9FB4 to U+9FBB and U+FE10 to U+FE19",
     [](const Sequence& s) {
       return gb18030_four_in(s, {0x82, 0x35, 0x90, 0x37}, {0x82, 0x35, 0x91, 0x34}) ||
              gb18030_four_in(s, {0x84, 0x31, 0x82, 0x36}, {0x84, 0x31, 0x83, 0x35});
     }},
};

// Cases before this index are exhaustive (one to four bytes); random sequences follow.
std::size_t kRandomStart = 0;

std::vector<Case> reference_cases() {
  std::vector<Case> cases;
  for (const char* name : kEncodings) {
    for (int b = 0; b < 256; ++b) cases.push_back({name, {static_cast<std::uint8_t>(b)}});
  }
  for (const char* name : kMultiByte) {
    for (int lead = 0; lead < 256; ++lead) {
      for (int trail = 0; trail < 256; ++trail) {
        cases.push_back({name, {static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)}});
      }
    }
  }
  for (int lead = 0xA1; lead <= 0xFE; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      cases.push_back({"EUC-JP", {0x8F, static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)}});
    }
  }
  // Four-byte gb18030: the whole BMP part, and a sample of the supplementary planes.
  for (int first = 0x81; first <= 0x84; ++first) {
    for (int second = 0x30; second <= 0x39; ++second) {
      for (int third = 0x81; third <= 0xFE; ++third) {
        for (int fourth = 0x30; fourth <= 0x39; ++fourth) {
          cases.push_back({"gb18030",
                           {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
                            static_cast<std::uint8_t>(third), static_cast<std::uint8_t>(fourth)}});
        }
      }
    }
  }
  for (int first = 0x85; first <= 0xFE; first += 3) {
    cases.push_back({"gb18030", {static_cast<std::uint8_t>(first), 0x31, 0x81, 0x32}});
  }
  kRandomStart = cases.size();
  // Random sequences, drawn from the bytes that matter to each decoder.
  std::mt19937 random(20240611);
  const Sequence escapes = {0x1B, 0x24, 0x28, 0x40, 0x42, 0x49, 0x4A, 0x0E, 0x0F, 0x5C, 0x7E};
  for (const char* name : kEncodings) {
    const bool multi =
        std::find(std::begin(kMultiByte), std::end(kMultiByte), std::string(name)) != std::end(kMultiByte);
    const int count = multi ? 10000 : 1000;
    for (int i = 0; i < count; ++i) {
      Sequence bytes(1 + random() % 24);
      for (auto& b : bytes) {
        const unsigned pick = random() % 8;
        if (pick == 0) {
          b = static_cast<std::uint8_t>(random() % 0x80);
        } else if (pick == 1 && std::string(name) == "ISO-2022-JP") {
          b = escapes[random() % escapes.size()];
        } else if (pick == 2) {
          b = static_cast<std::uint8_t>(0x30 + random() % 10);
        } else {
          b = static_cast<std::uint8_t>(0x80 + random() % 0x80);
        }
      }
      cases.push_back({name, std::move(bytes)});
    }
  }
  return cases;
}

std::string hex(const std::string& text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The reference decoder's answers, as hex of UTF-8, one per case.
std::vector<std::string> reference_answers(const std::vector<Case>& cases) {
  char folder[] = "/tmp/brisalen-decoding-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return {};
  const std::string input = std::string(folder) + "/cases", output = std::string(folder) + "/answers";
  {
    std::ofstream file(input);
    for (const auto& c : cases) file << c.encoding << '\t' << hex(std::string(c.bytes.begin(), c.bytes.end())) << '\n';
  }
  const std::string command = std::string("cd '") + BRISALEN_SOURCE_DIR +
                              "' && node tests/native/net/whatwg_decode.mjs '" + input + "' '" + output + "'";
  std::vector<std::string> answers;
  if (std::system(command.c_str()) == 0) {
    std::ifstream file(output);
    for (std::string line; std::getline(file, line);) answers.push_back(line);
  }
  std::remove(input.c_str());
  std::remove(output.c_str());
  ::rmdir(folder);
  return answers;
}

// GBK's decoder is gb18030's.
std::string decoder_of(const std::string& encoding) { return encoding == "GBK" ? "gb18030" : encoding; }

const KnownDifference* known_difference(const Case& c) {
  for (const auto& known : kKnownDifferences) {
    if (known.encoding == decoder_of(c.encoding) && known.covers(c.bytes)) return &known;
  }
  return nullptr;
}

TEST(BodyDecodingReference, MatchesTheStandardOutsideTheKnownDifferences) {
  const std::vector<Case> cases = reference_cases();
  const std::vector<std::string> answers = reference_answers(cases);
  ASSERT_EQ(answers.size(), cases.size()) << "the reference decoder did not run (npm ci installs it)";

  // The exhaustive cases first: each that differs must be a known difference. A random
  // sequence may differ only where it holds one of those very sequences.
  std::map<const KnownDifference*, int> explained;
  std::set<std::pair<std::string, Sequence>> differing;
  int unexplained = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string ours = hex(decode(c.bytes, *for_label(c.encoding)));
    if (ours == answers[i]) continue;
    const bool exhaustive = i < kRandomStart;
    const KnownDifference* known = exhaustive ? known_difference(c) : nullptr;
    if (known != nullptr) {
      ++explained[known];
      differing.insert({decoder_of(c.encoding), c.bytes});
      continue;
    }
    bool holds_known = false;
    for (std::size_t at = 0; !exhaustive && at < c.bytes.size() && !holds_known; ++at) {
      for (std::size_t length = 2; length <= 4 && at + length <= c.bytes.size(); ++length) {
        holds_known = holds_known || differing.count({decoder_of(c.encoding),
                                                      Sequence(c.bytes.begin() + at, c.bytes.begin() + at + length)});
      }
    }
    if (holds_known) continue;
    if (++unexplained <= 40) {
      ADD_FAILURE() << c.encoding << " " << hex(std::string(c.bytes.begin(), c.bytes.end())) << ": ours " << ours
                    << ", the standard's " << answers[i];
    }
  }
  EXPECT_EQ(unexplained, 0) << "cases that differ from the standard";
  for (const auto& known : kKnownDifferences) {
    EXPECT_GT(explained[&known], 0) << "no longer differs: " << known.encoding << ", " << known.why;
  }
}

}  // namespace
}  // namespace brisalen::net::encoding
