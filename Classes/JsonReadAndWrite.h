// The offline save file "gamedata.json": the running offline table written
// when the app goes to the background, read back at launch, removed when the
// offline game ends or is abandoned.
#ifndef CLASSES_JSONREADANDWRITE_H_
#define CLASSES_JSONREADANDWRITE_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

class TarsuGame;

// A stateless singleton. Main thread only.
class JsonReadAndWrite {
 public:
  static constexpr const char* kFileName = "gamedata.json";
  // The error a failed write reports.
  static constexpr const char* kWriteError = "Can't write the JSON string to the file!";

  static JsonReadAndWrite* getInstance();

  JsonReadAndWrite(const JsonReadAndWrite&) = delete;
  JsonReadAndWrite& operator=(const JsonReadAndWrite&) = delete;

  // Writes the table of |game|, which must be the offline table server,
  // through a temporary file that reaches the disk and a rename. False (and
  // kWriteError in |error| when given) when it is not the server or the file
  // cannot be written, the previous file then staying as it was; false too
  // when the new file is in place but its directory cannot be synced.
  bool createJsonFileForObject(TarsuGame* game, std::string* error = nullptr);
  // The saved table as a new snapshot record (the caller owns it), or null
  // when there is no saved game. A file that is not JSON, or whose table is
  // corrupt or inconsistent, is cleared and gives a record with an empty
  // tablestate: a fresh game.
  Tarsu_Jabber::TableInfoStruct* getGameData();
  // Empties and removes the file; failures are ignored.
  void clearData();

  // The full path of the file in the writable directory.
  static std::string getFilePath();
  // The file's text as the writer produces it.
  static std::string serialize(TarsuGame* game);
  // Reads a file's text: null for an empty text; a record with an empty
  // tablestate when the text is not JSON or its table does not hold
  // together (then |valid|, when given, is false).
  static std::unique_ptr<Tarsu_Jabber::TableInfoStruct> parse(const std::string& text,
                                                             bool* valid = nullptr);

 private:
  JsonReadAndWrite() = default;
};

#endif  // CLASSES_JSONREADANDWRITE_H_
