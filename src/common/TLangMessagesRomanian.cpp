// The built-in texts of language 22 (Romanian).
#include "TLangMessages.h"

namespace {

// One row pairs a message id with its text. The pointer refers to a string literal, so it stays
// valid for the whole run.
struct BuiltInText {
    int id;
    const char* text;
};

// Some ids repeat a text, such as 21, 22 and 308, so a change of wording has to be made in each of
// those rows.
const BuiltInText kRomanian[] = {
    {0, "Jocul este întrerupt. Vă rugăm să așteptați."},
    {20, "Jocul nou începe. Pregătiți-vă pentru plasarea pariurilor."},
    {21, "Pariurile sunt deschise. Plasați pariurile."},
    {22, "Pariurile sunt deschise. Plasați pariurile."},
    {30, "Pariurile s-au închis. Se asteapta numarul castigator..."},
    {51, "Eroare baza de date)."},
    {52, "Eroare baza de date)."},
    {53, "Eroare baza de date)."},
    {81, "Joc oprit. Ușa este deschisă."},
    {103, "Pană de curent vă rugăm să faceți plata. Închidere ruleta"},
    {201, "Fara CREDIT - Introduceti credit și jucati."},
    {221, "Pariurile sunt închise."},
    {308, "Pariurile sunt deschise. Plasați pariurile."},
    {609, "OK"},
    {612, "Anuleaza"},
    {613, "<-"},
    {709, "Credit"},
    {754, "NU"},
    {755, "DA"},
    {786, "Recuperarea pariurilor din joc"},
    {787, "Vă rugăm să așteptați..."},
    {1012, "Castig"},
    {1013, "Pariu"},
    {1716, "Joc Dublu Zero"},
    {1905, "Miza schimbata"},
};

} // namespace

// Returns -1 without adding anything when the language has no descriptor, and 0 once the table has
// been walked. What AddLangMessage reports is not looked at.
int TLangMessages::InsertRomanian()
{
    TLangDescriptor* romanian = GetDescriptor(BUILT_IN_LANGUAGE);
    if (!romanian)
        return -1;
    for (const BuiltInText& row : kRomanian)
        romanian->AddLangMessage(row.id, 0, row.text);
    return 0;
}
