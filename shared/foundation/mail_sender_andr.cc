// Mail with attached files through the Java side.
#include "shared/foundation/mail_sender_andr.h"

#include "platform/android/jni/JniHelper.h"
#include "shared/foundation/log.h"

namespace {

const char kHelperClass[] = "com/ravlen/DeviceHelper/Helper";

}  // namespace

namespace ravlen {

void MailSenderAndr::WriteEmailTo(std::string to, std::string subject, std::string body,
                                  std::vector<std::string> files) {
  Log::getInstance()->writeLog(Log::LOG_LEVEL_DETAIL, "MailSenderAndr",
                               "No of attached files: %zu", files.size());
  zipFilesJNI(std::move(files), kArchiveName);
  sendMailJNI(std::move(to), std::move(subject), std::move(body), kArchiveName);
}

}  // namespace ravlen

void zipFilesJNI(std::vector<std::string> files, std::string zipName) {
  vistrel::JniMethodInfo t;
  if (!vistrel::JniHelper::getStaticMethodInfo(t, kHelperClass, "zip",
                                               "([Ljava/lang/String;Ljava/lang/String;)V")) {
    return;
  }
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "Delmo", "Method Found");
  JNIEnv* env = t.env;
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray paths = stringClass != nullptr
                           ? env->NewObjectArray(static_cast<jsize>(files.size()), stringClass, nullptr)
                           : nullptr;
  if (paths != nullptr) {
    for (size_t i = 0; i < files.size(); ++i) {
      jstring path = vistrel::JniHelper::newStringUTF(env, files[i]);
      env->SetObjectArrayElement(paths, static_cast<jsize>(i), path);
      if (path != nullptr) env->DeleteLocalRef(path);
    }
    jstring name = vistrel::JniHelper::newStringUTF(env, zipName);
    env->CallStaticVoidMethod(t.classID, t.methodID, paths, name);
    if (name != nullptr) env->DeleteLocalRef(name);
    env->DeleteLocalRef(paths);
  }
  vistrel::JniHelper::clearException(env, "zip");
  if (stringClass != nullptr) env->DeleteLocalRef(stringClass);
  env->DeleteLocalRef(t.classID);
}

void sendMailJNI(std::string to, std::string subject, std::string body, std::string attachment) {
  vistrel::JniHelper::callStaticVoidMethod(
      kHelperClass, "WriteEmailTo",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", to, subject,
      body, attachment);
}
