// Passwords held behind an interface, and a formatting buffer that wipes itself.
#ifndef TALK_BASE_CRYPTSTRING_H_
#define TALK_BASE_CRYPTSTRING_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talk_base {

// Overwrites |length| bytes at |data| with zero in a way the compiler keeps.
void SecureZeroMemory(void* data, size_t length);

// Where a password's bytes actually live.
class CryptStringImpl {
 public:
  virtual ~CryptStringImpl() = default;
  virtual size_t GetLength() const = 0;
  // Copies the bytes to |dest|, which holds GetLength() bytes, plus one for a
  // terminating zero when |null_terminate|.
  virtual void CopyTo(char* dest, bool null_terminate) const = 0;
  virtual std::string UrlEncode() const = 0;
  virtual std::unique_ptr<CryptStringImpl> Copy() const = 0;
  virtual void CopyRawTo(std::vector<unsigned char>* dest) const = 0;
};

// The password of no bytes.
class EmptyCryptStringImpl : public CryptStringImpl {
 public:
  size_t GetLength() const override { return 0; }
  void CopyTo(char* dest, bool null_terminate) const override;
  std::string UrlEncode() const override { return std::string(); }
  std::unique_ptr<CryptStringImpl> Copy() const override;
  void CopyRawTo(std::vector<unsigned char>* dest) const override { dest->clear(); }
};

// A password kept as plain text in memory, wiped when it is destroyed.
class InsecureCryptStringImpl : public CryptStringImpl {
 public:
  InsecureCryptStringImpl() = default;
  explicit InsecureCryptStringImpl(std::string_view password) : password_(password) {}
  ~InsecureCryptStringImpl() override;

  std::string& password() { return password_; }
  const std::string& password() const { return password_; }

  size_t GetLength() const override { return password_.size(); }
  void CopyTo(char* dest, bool null_terminate) const override;
  std::string UrlEncode() const override;
  std::unique_ptr<CryptStringImpl> Copy() const override;
  void CopyRawTo(std::vector<unsigned char>* dest) const override;

 private:
  std::string password_;
};

// A password value: copies hold their own copy of the implementation.
class CryptString {
 public:
  CryptString();
  explicit CryptString(const CryptStringImpl& impl);
  CryptString(const CryptString& other);
  CryptString(CryptString&& other) noexcept;
  CryptString& operator=(const CryptString& other);
  CryptString& operator=(CryptString&& other) noexcept;
  ~CryptString();

  size_t GetLength() const { return impl_->GetLength(); }
  void CopyTo(char* dest, bool null_terminate) const { impl_->CopyTo(dest, null_terminate); }
  std::string UrlEncode() const { return impl_->UrlEncode(); }
  void CopyRawTo(std::vector<unsigned char>* dest) const { impl_->CopyRawTo(dest); }
  // Makes the password empty.
  void Clear();

 private:
  std::unique_ptr<CryptStringImpl> impl_;  // never null
};

// A growing byte buffer for text that includes a password. Every byte it
// ever held is zeroed before its memory is released.
class FormatCryptString {
 public:
  FormatCryptString();
  ~FormatCryptString();
  FormatCryptString(const FormatCryptString&) = delete;
  FormatCryptString& operator=(const FormatCryptString&) = delete;

  void Append(std::string_view text) { Append(text.data(), text.size()); }
  void Append(const char* data, size_t length);
  // Appends the password's bytes.
  void Append(const CryptString* password);

  size_t GetLength() const { return length_; }
  // The bytes, followed by a zero byte.
  const char* GetData() const { return storage_.get(); }

 private:
  void EnsureStorage(size_t size);

  std::unique_ptr<char[]> storage_;
  size_t capacity_ = 0;
  size_t length_ = 0;
};

}  // namespace talk_base

#endif  // TALK_BASE_CRYPTSTRING_H_
