#pragma once
// Test keys and signatures made by the reference minisign program in a scratch folder,
// so verification is proven against a real peer.
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace brisalen::updater_testing {

namespace fs = std::filesystem;

inline std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string base64(std::string_view data) {
  if (sodium_init() < 0) return {};
  std::string out(sodium_base64_ENCODED_LEN(data.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// Runs a program with its arguments one by one (no shell), its output silenced; the exit code.
inline int run_program(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "brisalen-updater-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

enum class SignatureForm { Prehashed, Legacy };

// One minisign key pair in its own folder.
class SigningKey {
 public:
  explicit SigningKey(const fs::path& folder, const std::string& name) : folder_(folder) {
    public_ = folder / (name + ".pub");
    secret_ = folder / (name + ".key");
    int code = run_program({"minisign", "-G", "-W", "-f", "-p", public_.string(), "-s", secret_.string()});
    EXPECT_EQ(code, 0) << "minisign -G failed";
  }

  // What the configuration compiles in: base64 of the public-key file.
  std::string public_key_base64() const { return base64(read_text(public_)); }

  // base64 of the signature file of `data`, as a manifest carries it.
  std::string sign(const std::vector<std::uint8_t>& data, SignatureForm form = SignatureForm::Prehashed,
                   const std::string& trusted_comment = "") const {
    auto file = folder_ / ("payload-" + std::to_string(counter_++));
    write_bytes(file, data);
    auto signature = fs::path(file.string() + ".minisig");
    std::vector<std::string> argv = {"minisign", "-S",          "-s", secret_.string(),
                                     "-m",       file.string(), "-x", signature.string()};
    if (form == SignatureForm::Legacy) argv.push_back("-l");
    if (!trusted_comment.empty()) {
      argv.push_back("-t");
      argv.push_back(trusted_comment);
    }
    EXPECT_EQ(run_program(argv), 0) << "minisign -S failed";
    return base64(read_text(signature));
  }

 private:
  fs::path folder_;
  fs::path public_;
  fs::path secret_;
  mutable int counter_ = 0;
};

inline std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The first bytes that tell an .msi package, then some content.
inline std::vector<std::uint8_t> msi_package(std::string_view content = "msi body") {
  std::vector<std::uint8_t> bytes = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  bytes.insert(bytes.end(), content.begin(), content.end());
  return bytes;
}

// A program for this machine (what a Linux package is): the running test program's own ELF
// header, then some content.
inline std::vector<std::uint8_t> elf_program(std::string_view content = "program body") {
  std::ifstream self("/proc/self/exe", std::ios::binary);
  std::vector<std::uint8_t> bytes(sizeof(Elf64_Ehdr));
  self.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(self) << "the test program's own header";
  bytes.insert(bytes.end(), content.begin(), content.end());
  return bytes;
}

// The same program with one field of its header changed, in this machine's byte order:
// e_ident[EI_CLASS] (one byte), e_type or e_machine (two bytes).
inline std::vector<std::uint8_t> elf_program_with(std::size_t offset, std::uint16_t value,
                                                  std::string_view content = "program body") {
  auto bytes = elf_program(content);
  if (offset == EI_CLASS) {
    bytes[offset] = static_cast<std::uint8_t>(value);
  } else {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
  }
  return bytes;
}

// e_machine of a processor other than this one.
inline std::uint16_t another_machine() {
  std::uint16_t own = 0;
  std::memcpy(&own, elf_program().data() + offsetof(Elf64_Ehdr, e_machine), sizeof own);
  return own == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
}

}  // namespace brisalen::updater_testing
