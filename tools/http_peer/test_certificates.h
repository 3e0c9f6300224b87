// Certificates made for a test run: a CA, a server certificate for
// 127.0.0.1 and localhost, and one for another host name, as PEM files.
#ifndef TOOLS_HTTP_PEER_TEST_CERTIFICATES_H_
#define TOOLS_HTTP_PEER_TEST_CERTIFICATES_H_

#include <string>

namespace http_peer {

class TestCertificates {
 public:
  // Generates everything into |dir| (which must exist). False on failure.
  bool Generate(const std::string& dir);

  // The CA's certificate, for the client's trust.
  const std::string& ca_file() const { return ca_file_; }
  // Chain and key of a server named 127.0.0.1 and localhost.
  const std::string& cert_file() const { return cert_file_; }
  const std::string& key_file() const { return key_file_; }
  // Chain and key of a server named only other.test, under the same CA.
  const std::string& other_host_cert_file() const { return other_cert_file_; }
  const std::string& other_host_key_file() const { return other_key_file_; }

 private:
  std::string ca_file_, cert_file_, key_file_, other_cert_file_, other_key_file_;
};

}  // namespace http_peer

#endif  // TOOLS_HTTP_PEER_TEST_CERTIFICATES_H_
