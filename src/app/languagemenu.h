#pragma once
#include <QMenu>

namespace quelvar {

class MessageService;

// 选项 → 「语言 / Language」: 中文 or English, remembered and applied at the next start. The submenu's
// caption and the message name both languages, so that a user who cannot read the current one finds
// the way back.
void addLanguageMenu(QMenu *options, MessageService &messages);

} // namespace quelvar
