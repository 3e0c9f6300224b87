// Certificates made for a test run.
#include "tools/http_peer/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace http_peer {
namespace {

// Builds a throwaway PKI in memory with OpenSSL and writes it out as PEM files. Generate makes
// three P-256 keys, has Issue self-sign a CA, then has it sign two server certificates with the
// CA's key. Issue adds extensions through Extend before signing, and WritePem stores the results.
// The unique_ptr aliases own every key and certificate, so early returns free them.
struct PkeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Deleter {
  void operator()(X509* cert) const { X509_free(cert); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using X509Ptr = std::unique_ptr<X509, X509Deleter>;

// X509_add_ext stores its own copy, so the extension is freed here whether or not adding
// succeeded; -1 appends it.
bool Extend(X509* subject, X509* issuer, int nid, const char* value) {
  X509V3_CTX v3;
  X509V3_set_ctx_nodb(&v3);
  X509V3_set_ctx(&v3, issuer, subject, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
  if (extension == nullptr) return false;
  bool added = X509_add_ext(subject, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// A certificate for |key| named |common_name|; self-signed when |issuer| is null.
X509Ptr Issue(EVP_PKEY* key, const char* common_name, const char* alt_names, X509* issuer,
              EVP_PKEY* issuer_key, long serial) {
  X509Ptr cert(X509_new());
  // The version field counts from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Validity runs from one day ago to seven days ahead, so a slightly slow clock still accepts the
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 86400);
  X509_set_pubkey(cert.get(), key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
  // When self-signing, the issuer name is copied from this certificate's own subject, so the
  // subject must be set first.
  X509* signer = issuer != nullptr ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  bool ok = issuer == nullptr
                ? Extend(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
                      Extend(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign")
                : Extend(cert.get(), signer, NID_subject_alt_name, alt_names) &&
                      Extend(cert.get(), signer, NID_ext_key_usage, "serverAuth");
  // Signing comes last because the signature covers all the fields above; X509_sign returns the
  // signature length, or 0 on failure.
  if (!ok || X509_sign(cert.get(), issuer_key != nullptr ? issuer_key : key, EVP_sha256()) == 0) {
    return nullptr;
  }
  return cert;
}

// Null parts are skipped. The key is written unencrypted.
bool WritePem(const std::string& path, X509* first, X509* second, EVP_PKEY* key) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  bool ok = true;
  if (first != nullptr) ok = ok && PEM_write_X509(file, first) == 1;
  if (second != nullptr) ok = ok && PEM_write_X509(file, second) == 1;
  if (key != nullptr) {
    ok = ok && PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  }
  // fclose comes first so the file is closed even after a failed write; it also reports errors
  // from flushing buffered data.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool TestCertificates::Generate(const std::string& dir) {
  PkeyPtr ca_key(EVP_EC_gen("P-256"));
  PkeyPtr server_key(EVP_EC_gen("P-256"));
  PkeyPtr other_key(EVP_EC_gen("P-256"));
  if (!ca_key || !server_key || !other_key) return false;
  X509Ptr ca = Issue(ca_key.get(), "Fenn Test CA", nullptr, nullptr, nullptr, 1);
  if (!ca) return false;
  X509Ptr server = Issue(server_key.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost", ca.get(),
                         ca_key.get(), 2);
  X509Ptr other = Issue(other_key.get(), "other.test", "DNS:other.test", ca.get(), ca_key.get(), 3);
  if (!server || !other) return false;
  ca_file_ = dir + "/ca.pem";
  cert_file_ = dir + "/server.pem";
  key_file_ = dir + "/server.key";
  other_cert_file_ = dir + "/other.pem";
  other_key_file_ = dir + "/other.key";
  // Server chains go leaf first, then CA, the order TLS expects. A false result can leave some
  // files already written.
  return WritePem(ca_file_, ca.get(), nullptr, nullptr) &&
         WritePem(cert_file_, server.get(), ca.get(), nullptr) &&
         WritePem(key_file_, nullptr, nullptr, server_key.get()) &&
         WritePem(other_cert_file_, other.get(), ca.get(), nullptr) &&
         WritePem(other_key_file_, nullptr, nullptr, other_key.get());
}

}  // namespace http_peer
