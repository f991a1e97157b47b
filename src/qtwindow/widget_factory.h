// widget_factory.h: builds the widget of one layout row, with its place, font, hint and cursor.
#pragma once

#include <QWidget>

#include "qtwindow/shared_palettes.h"
#include "shell/layout.h"

namespace dolmir {

// The widget of a row: a QLabel, QPushButton, QLineEdit, RadioGroup, QPlainTextEdit, picture
// QLabel, LinkLabel or Gauge, parented to `form` and placed in its client area, in a palette
// of `palettes`.
QWidget* buildWidget(const ControlSpec& row, QWidget* form, SharedPalettes& palettes);

// Button captions and group titles treat '&' as a shortcut marker; this keeps it a letter.
QString escapeAmpersands(const QString& text);

// Tooltips may be taken for rich text; this keeps a hint plain.
QString plainToolTip(const std::string& hint);

}  // namespace dolmir
