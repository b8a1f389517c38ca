#pragma once
// The private folder `record` keeps its work files in ("temp.bin", "temp.dat", "temp.wav"):
// made on first use with mode 0700 under $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp), one per
// run of the program, and removed with everything in it when the program ends. Nothing else
// can read the files or put its own in their place.

#include <string>

namespace cw {

class WorkFolder {
  public:
    WorkFolder() = default;
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // The folder, made on the first call; empty when it cannot be made (`error` gets errno).
    const std::string& path(int* error = nullptr);
    // A file in the folder; empty when there is no folder.
    std::string file(const char* name, int* error = nullptr);

  private:
    std::string path_;
};

}  // namespace cw
