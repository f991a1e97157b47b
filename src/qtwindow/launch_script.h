// launch_script.h: the record of everything played since the game started, kept in memory, and
// copied to the record of the game under way as it is written.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

namespace dolmir {

// A game goes on from the ones before it in the same launch (the nickname boxes, the artifact
// slots and the battle log are never cleared), so its record must hold them too to replay alone.
class LaunchScriptBuf : public std::streambuf {
  public:
    // From now on what is written goes to `record` as well; none stops the copying.
    void copyTo(std::ostream* record) { record_ = record; }
    const std::string& text() const { return text_; }
    // The launch's script is `text` from now on: a game taken up again replaces it.
    void reset(std::string text) { text_ = std::move(text); }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    // The record's own failures are its own: the launch's script in memory goes on.
    int sync() override;

  private:
    std::string text_;
    std::ostream* record_ = nullptr;
};

}  // namespace dolmir
