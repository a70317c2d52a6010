#pragma once

// Texts of the handbook connection, exactly as the user sees them.
namespace msg {

inline constexpr const char *kRegistryChanged = "У вашому реєстрі відбулися зміни. Довідник не може бути "
                                                "підключеним. Можливо Valvorix не встановлений на цьому комп'тері.";
// The first file message is kHandbookFileNotFoundBefore + handbook folder + kHandbookFileNotFoundAfter.
inline constexpr const char *kHandbookFileNotFoundBefore = "Файл \"Zuvazozi_for_Valvorix.dll\"  за шляхом    \"";
inline constexpr const char *kHandbookFileNotFoundAfter = "\"   не знайдено. Довідник не під'єднано";
inline constexpr const char *kReinstallHandbook = "Спробуйте переустановити довідник";
inline constexpr const char *kOwnKeyIncomplete =
    "Довідник не може бути підключеним. Можливо Valvorix не встановлений на цьому комп'тері.";
inline constexpr const char *kHandbookNotLoaded = "Не знайдено,чи не завантажено файл \"Zuvazozi_for_Valvorix.dll\"";

// The handbook's name among the installed programs, quoted in line 7 of "Як під'єднати довідник".
inline constexpr const char *kHandbookProductName = "Довідник ламп Zuvazozi";

} // namespace msg
