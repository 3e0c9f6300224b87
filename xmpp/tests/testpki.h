// A throw-away CA and server certificate for TLS tests, made with the openssl tool.
#ifndef XMPP_TESTS_TESTPKI_H_
#define XMPP_TESTS_TESTPKI_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace buzz {

// A CA and a server certificate for one DNS name, made with the openssl tool.
class TestPki {
 public:
  explicit TestPki(const std::string& name) {
    std::string tmpl = testing::TempDir() + "xmpptls_XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) return;
    dir_ = tmpl;
    std::ofstream(dir_ + "/ext.cnf") << "basicConstraints=CA:FALSE\n"
                                        "extendedKeyUsage=serverAuth\n"
                                        "subjectAltName=DNS:" << name << "\n";
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
    ok_ = Run("openssl req -x509" + key + " -keyout ca.key -out ca.pem -days 1 -subj /CN=TestCA"
              " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign") &&
          Run("openssl req" + key + " -keyout server.key -out server.csr -subj /CN=" + name) &&
          Run("openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial"
              " -days 1 -extfile ext.cnf -out server.pem");
  }
  ~TestPki() {
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  bool ok() const { return ok_; }
  std::string Path(const std::string& file) const { return dir_ + "/" + file; }

 private:
  bool Run(const std::string& command) const {
    return std::system(("cd '" + dir_ + "' && " + command + " >/dev/null 2>&1").c_str()) == 0;
  }

  std::string dir_;
  bool ok_ = false;
};

}  // namespace buzz

#endif  // XMPP_TESTS_TESTPKI_H_
