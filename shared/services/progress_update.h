// A transfer's progress, handed to a request's progress callback.
#ifndef SHARED_SERVICES_PROGRESS_UPDATE_H_
#define SHARED_SERVICES_PROGRESS_UPDATE_H_

namespace ravlen {

struct ProgressUpdate {
  double totalBytes = 0;  // the transfer's total size
  float percent = 0;      // 0 to 100
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_PROGRESS_UPDATE_H_
