#pragma once
// Texts cross into widgets here: image, language and settings texts are GBK bytes
// everywhere else (platform/gbk does the lossless conversion).

#include <QString>
#include <string>
#include <string_view>

#include "platform/gbk.h"

namespace cw {

// GBK bytes -> a widget text.
inline QString qtext(std::string_view gbkBytes) {
    return QString::fromStdString(gbk::toUtf8(gbkBytes));
}

// A widget text -> GBK bytes.
inline std::string gbkText(const QString& text) {
    return gbk::toGbk(text.toStdString());
}

}  // namespace cw
