#include "game/menus/language/Lang.h"

#include <pugixml.hpp>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/device/Locale.h"

namespace {

struct FieldEntry {
    std::string_view name;
    std::string Lang::*member;
};

// Element names are the field names; "auto" is a keyword of ours, so its member carries a trailing "_".
const std::vector<FieldEntry>& Fields() {
    static const std::vector<FieldEntry> fields = [] {
        std::vector<FieldEntry> list;
#define KD_LANG_FIELD(field, text)                      \
    {                                                   \
        std::string_view name = #field;                 \
        if (name.ends_with('_')) name.remove_suffix(1); \
        list.push_back({name, &Lang::field});           \
    }
        KD_LANG_FIELDS(KD_LANG_FIELD)
#undef KD_LANG_FIELD
        return list;
    }();
    return fields;
}

constexpr std::string_view kFolder = "localization/legacy/";

std::optional<Lang> LoadFile(const std::string& code) {
    const std::string path = std::string(kFolder) + Lang::XML_FILE_NAME + "." + code;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    std::optional<Lang> lang = Lang::FromXml(*text);
    if (!lang) engine::Log::Warning(path + ": not a Lang document; ignored");
    return lang;
}

}  // namespace

std::optional<Lang> Lang::FromXml(std::string_view text) {
    // pugixml never reads a document type's entity declarations; a document that has one is refused
    // outright, so nothing depends on what such a declaration would have meant.
    if (text.find("<!DOCTYPE") != std::string_view::npos || text.find("<!ENTITY") != std::string_view::npos)
        return std::nullopt;
    pugi::xml_document document;
    const unsigned flags = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_doctype;
    if (!document.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8)) return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Lang") return std::nullopt;
    Lang lang;
    for (const FieldEntry& field : Fields()) {
        const std::string name(field.name);
        if (const pugi::xml_node element = root.child(name.c_str()))
            lang.*field.member = element.text().get();
    }
    return lang;
}

const std::string* Lang::Field(std::string_view name) const {
    for (const FieldEntry& field : Fields())
        if (field.name == name) return &(this->*field.member);
    return nullptr;
}

std::string_view Lang::FieldName(int index) {
    const auto& fields = Fields();
    if (index < 0 || static_cast<std::size_t>(index) >= fields.size()) return {};
    return fields[static_cast<std::size_t>(index)].name;
}

std::unique_ptr<Lang> Lang::_instance;

void Lang::Reset() { _instance.reset(); }

const Lang& Lang::Instance() {
    if (_instance) return *_instance;
    // Only a plain language code may become part of a resource name; anything else reads as English.
    std::string code = platform::Locale::LanguageCode();
    if (!platform::Locale::IsLanguageCode(code)) code = "en";
    std::optional<Lang> lang = LoadFile(code);
    if (!lang && code != "en") lang = LoadFile("en");
    if (!lang) {
        engine::Log::Warning("no legacy language file: the legacy texts stay English");
        lang = Lang{};
    }
    _instance = std::make_unique<Lang>(std::move(*lang));
    return *_instance;
}
