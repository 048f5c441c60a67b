#pragma once
// The string table of the game's first version: 98 texts with English defaults, read once per run from the
// legacy language file of the device's language ("lang.<code>", an XML document with a root element "Lang"
// and one child element per field). Newer texts come from the localization framework; the table remains for
// the few 3D texts that still name one of its fields (GetLocalizedString).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/menus/language/LangFields.h"

class Lang {
public:
#define KD_LANG_FIELD(field, text) std::string field = text;
    KD_LANG_FIELDS(KD_LANG_FIELD)
#undef KD_LANG_FIELD

    static constexpr const char* PREFS_USER_LANG_CODE = "UserLanguage";
    static constexpr const char* XML_FILE_NAME = "lang";

    // The table of this run, read at first use: the device language's file, else the English one. When
    // neither exists or reads as a table, the English defaults: a missing file must not leave the game
    // without texts.
    static const Lang& Instance();
    // Forgets the table read (tests).
    static void Reset();

    // A document of this form; none when it is not XML, declares a document type (it would bring entities
    // along) or has another root. Fields whose element is missing keep their defaults.
    static std::optional<Lang> FromXml(std::string_view text);
    // The text of a field by its element name; none for a name the table does not have.
    const std::string* Field(std::string_view name) const;
    // The element name of the field at this position of the table; empty outside it.
    static std::string_view FieldName(int index);

private:
    static std::unique_ptr<Lang> _instance;
};
