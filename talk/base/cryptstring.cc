// Passwords held behind an interface, and a formatting buffer that wipes itself.
#include "talk/base/cryptstring.h"

#include <cstring>
#include <utility>

#include "talk/base/urlencode.h"

namespace talk_base {

void SecureZeroMemory(void* data, size_t length) {
  volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
  while (length--) *p++ = 0;
}

void EmptyCryptStringImpl::CopyTo(char* dest, bool null_terminate) const {
  if (null_terminate) *dest = '\0';
}

std::unique_ptr<CryptStringImpl> EmptyCryptStringImpl::Copy() const {
  return std::make_unique<EmptyCryptStringImpl>();
}

InsecureCryptStringImpl::~InsecureCryptStringImpl() {
  // The whole capacity: earlier, longer values may have left bytes there.
  SecureZeroMemory(password_.data(), password_.capacity());
}

void InsecureCryptStringImpl::CopyTo(char* dest, bool null_terminate) const {
  if (!password_.empty()) std::memcpy(dest, password_.data(), password_.size());
  if (null_terminate) dest[password_.size()] = '\0';
}

std::string InsecureCryptStringImpl::UrlEncode() const { return UrlEncodeString(password_); }

std::unique_ptr<CryptStringImpl> InsecureCryptStringImpl::Copy() const {
  return std::make_unique<InsecureCryptStringImpl>(password_);
}

void InsecureCryptStringImpl::CopyRawTo(std::vector<unsigned char>* dest) const {
  dest->assign(password_.begin(), password_.end());
}

CryptString::CryptString() : impl_(std::make_unique<EmptyCryptStringImpl>()) {}

CryptString::CryptString(const CryptStringImpl& impl) : impl_(impl.Copy()) {}

CryptString::CryptString(const CryptString& other) : impl_(other.impl_->Copy()) {}

CryptString::CryptString(CryptString&& other) noexcept : impl_(std::move(other.impl_)) {
  other.impl_ = std::make_unique<EmptyCryptStringImpl>();
}

CryptString& CryptString::operator=(const CryptString& other) {
  if (this != &other) impl_ = other.impl_->Copy();
  return *this;
}

CryptString& CryptString::operator=(CryptString&& other) noexcept {
  if (this != &other) {
    impl_ = std::move(other.impl_);
    other.impl_ = std::make_unique<EmptyCryptStringImpl>();
  }
  return *this;
}

CryptString::~CryptString() = default;

void CryptString::Clear() { impl_ = std::make_unique<EmptyCryptStringImpl>(); }

FormatCryptString::FormatCryptString() { EnsureStorage(32); }

FormatCryptString::~FormatCryptString() { SecureZeroMemory(storage_.get(), capacity_); }

void FormatCryptString::EnsureStorage(size_t size) {
  if (size <= capacity_) return;
  size_t capacity = capacity_ ? capacity_ : 32;
  while (capacity < size) capacity *= 2;
  auto storage = std::make_unique<char[]>(capacity);
  std::memset(storage.get(), 0, capacity);
  if (storage_) {
    std::memcpy(storage.get(), storage_.get(), length_ + 1);
    SecureZeroMemory(storage_.get(), capacity_);
  }
  storage_ = std::move(storage);
  capacity_ = capacity;
}

void FormatCryptString::Append(const char* data, size_t length) {
  EnsureStorage(length_ + length + 1);
  if (length) std::memcpy(storage_.get() + length_, data, length);
  length_ += length;
  storage_[length_] = '\0';
}

void FormatCryptString::Append(const CryptString* password) {
  const size_t length = password->GetLength();
  EnsureStorage(length_ + length + 1);
  password->CopyTo(storage_.get() + length_, true);
  length_ += length;
}

}  // namespace talk_base
