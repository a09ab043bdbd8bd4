#pragma once
// The window a modal dialog or message box runs in: built from a template, drawn
// by the layer alone, finished by any of its push buttons.

#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/font.h"
#include "platform/window.h"

namespace platform {

class DialogWindow : public Window {
 public:
  // `parent` may be null: then the template's position is relative to the screen
  // (and a centred dialog is centred on the screen).
  DialogWindow(const DialogTemplate& dialog, Window* parent, const Font& font);

  // Dialogs have a class of their own: a white face.
  std::string className() const override { return "Dialog"; }
  void setUpClass(WindowClass& windowClass) override;
  void paint(DeviceContext& dc) override;
  void command(int id) override;

  bool finished() const { return finished_; }
  int result() const { return result_; }
  // The button Enter chooses, and the one Escape chooses.
  int defaultButton() const;
  int cancelButton() const;
  // The close key closes a dialog as its default button ("OK") does.
  int closeKeyCommand() const override { return defaultButton(); }

  // A text, icon or frame as laid out: what the paint draws, and what a check that
  // every text fits its dialog reads.
  struct Static {
    DialogControlKind kind;
    Rect rect;  // client coordinates
    std::vector<std::string> lines;
    const Bitmap* icon = nullptr;
  };
  const std::vector<Static>& statics() const { return statics_; }

 private:
  std::vector<Static> statics_;
  bool finished_ = false;
  int result_ = 0;
};

}  // namespace platform
