#include "dialog/texts.h"

#include "core/state.h"

namespace dialog {

std::string loadText(UINT id) {
    const wchar_t *text = nullptr;
    // With no buffer the call hands out the text inside the resource.
    int length = LoadStringW(pluginState().module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return {};
    int need = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (need <= 0) return {};
    std::string out(static_cast<size_t>(need), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, &out[0], need, nullptr, nullptr);
    return out;
}

}  // namespace dialog
