// Mail with attached files through the Java side: zip, then the composer.
#ifndef SHARED_FOUNDATION_MAIL_SENDER_ANDR_H_
#define SHARED_FOUNDATION_MAIL_SENDER_ANDR_H_

#include <string>
#include <vector>

namespace ravlen {

class MailSenderAndr {
 public:
  // Name of the archive that carries the attachments.
  static constexpr const char* kArchiveName = "AppState.zip";

  // Zips |files| into the archive and opens the mail composer with it.
  void WriteEmailTo(std::string to, std::string subject, std::string body,
                    std::vector<std::string> files);
};

}  // namespace ravlen

// Asks the Java side to zip |files| into |zipName|. No effect without it.
void zipFilesJNI(std::vector<std::string> files, std::string zipName);
// Opens the Java mail composer with one attachment. No effect without it.
void sendMailJNI(std::string to, std::string subject, std::string body, std::string attachment);

#endif  // SHARED_FOUNDATION_MAIL_SENDER_ANDR_H_
