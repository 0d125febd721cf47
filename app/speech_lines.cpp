// The spoken table: 28 face names and the sentences, English first, then the languages of po/LINGUAS.
#include "app/speech_lines.h"

#include <array>

namespace {

// Spoken::count closes the enum, so its value is the number of sentences before it, now 18. A new
// enumerator goes before it and lengthens every `lines` array. A row that is not given the
// matching string still compiles, but its last entry becomes a null pointer, which spoken() must
// not read, so extend all the rows together.
constexpr int sentence_count = static_cast<int>(Spoken::count);

// One row of the table. The pointers lead to string literals, which live as long as the program,
// so nothing here is owned or freed and a row can be handed around by address.
struct SpokenLanguage {
  // Must equal, letter for letter and in the same case, what stands between the last two dots of
  // the text file's name, as "pt_BR" does in a name ending in ".pt_BR.txt".
  const char* code;
  // Ordered by face kind, the same in every language: kind 1 (the sun) is at index 0, kind 28 (the
  // ring) at index 27. Swapping two names in one row would make that language alone name the wrong
  // tile.
  std::array<const char*, face_name_count> faces;
  // Templates, not finished text. The digit in braces picks the argument, not its place in the
  // sentence, so a translation may move it: English says "{1} selected", Polish "wybrano: {1}".
  std::array<const char*, sentence_count> lines;
};

// The order of `lines` is that of Spoken.
const SpokenLanguage languages[] = {
    {"en",
     {"sun",     "moon",     "shooting star", "rain cloud", "drop",  "snowflake", "lightning",
      "rainbow", "campfire", "leaf",          "bells",      "tulip", "mushroom",  "fir",
      "cactus",  "cherries", "apple",         "grapes",     "fish",  "bird",      "butterfly",
      "snail",   "bee",      "feather",       "mountain",   "wave",  "kite",      "ring"},
     {"{1}, layer {2}, {3}, {4} of this face left", "free", "not free", "{1} selected", "pair removed, {1} tiles left",
      "no pairs left, press S to shuffle", "shuffled", "hint: {1}, layers {2} and {3}", "board cleared",
      "pair put back, {1} tiles left", "row {1}, column {2}, layer {3}, {4}", "empty", "tile", "nothing to stand on",
      "layer {1}, {2} tiles", "layout saved", "not saved: the tile count is odd",
      "not saved: the file could not be written"}},
    {"pl",
     {"słońce",
      "księżyc",
      "spadająca gwiazda",
      "chmura deszczowa",
      "kropla",
      "płatek śniegu",
      "błyskawica",
      "tęcza",
      "ognisko",
      "liść",
      "dzwonki",
      "tulipan",
      "grzyb",
      "jodła",
      "kaktus",
      "wiśnie",
      "jabłko",
      "winogrona",
      "ryba",
      "ptak",
      "motyl",
      "ślimak",
      "pszczoła",
      "pióro",
      "góra",
      "fala",
      "latawiec",
      "pierścionek"},
     {"{1}, warstwa {2}, {3}, zostało {4} tego wzoru", "wolny", "zablokowany", "wybrano: {1}",
      "para zdjęta, zostało płytek: {1}", "brak par, naciśnij S, aby przetasować", "przetasowano",
      "podpowiedź: {1}, warstwy {2} i {3}", "plansza pusta", "para wróciła, zostało płytek: {1}",
      "rząd {1}, kolumna {2}, warstwa {3}, {4}", "puste", "płytka", "nie ma na czym stanąć", "warstwa {1}, płytek: {2}",
      "układ zapisany", "nie zapisano: nieparzysta liczba płytek", "nie zapisano: nie można zapisać pliku"}},
    {"de",
     {"Sonne",      "Mond",       "Sternschnuppe", "Regenwolke", "Tropfen", "Schneeflocke", "Blitz",
      "Regenbogen", "Lagerfeuer", "Blatt",         "Glocken",    "Tulpe",   "Pilz",         "Tanne",
      "Kaktus",     "Kirschen",   "Apfel",         "Trauben",    "Fisch",   "Vogel",        "Schmetterling",
      "Schnecke",   "Biene",      "Feder",         "Berg",       "Welle",   "Drachen",      "Ring"},
     {"{1}, Ebene {2}, {3}, noch {4} mit diesem Bild", "frei", "nicht frei", "{1} gewählt",
      "Paar entfernt, noch {1} Steine", "keine Paare mehr, S zum Mischen", "gemischt", "Tipp: {1}, Ebenen {2} und {3}",
      "Brett geräumt", "Paar zurückgelegt, noch {1} Steine", "Reihe {1}, Spalte {2}, Ebene {3}, {4}", "leer", "Stein",
      "nichts darunter", "Ebene {1}, {2} Steine", "Layout gespeichert", "nicht gespeichert: ungerade Anzahl Steine",
      "nicht gespeichert: die Datei ließ sich nicht schreiben"}},
    {"fr",
     {"soleil",      "lune",        "étoile filante", "nuage de pluie", "goutte",  "flocon",      "éclair",
      "arc-en-ciel", "feu de camp", "feuille",        "clochettes",     "tulipe",  "champignon",  "sapin",
      "cactus",      "cerises",     "pomme",          "raisin",         "poisson", "oiseau",      "papillon",
      "escargot",    "abeille",     "plume",          "montagne",       "vague",   "cerf-volant", "bague"},
     {"{1}, couche {2}, {3}, encore {4} de ce motif", "libre", "bloquée", "{1} choisie",
      "paire retirée, reste {1} tuiles", "plus de paires, S pour mélanger", "mélangé",
      "indice : {1}, couches {2} et {3}", "plateau vidé", "paire remise, reste {1} tuiles",
      "rangée {1}, colonne {2}, couche {3}, {4}", "vide", "tuile", "rien en dessous", "couche {1}, {2} tuiles",
      "disposition enregistrée", "non enregistrée : nombre de tuiles impair",
      "non enregistrée : le fichier n'a pas pu être écrit"}},
    {"es",
     {"sol",      "luna",    "estrella fugaz", "nube de lluvia", "gota",    "copo de nieve", "rayo",
      "arcoíris", "hoguera", "hoja",           "campanillas",    "tulipán", "seta",          "abeto",
      "cactus",   "cerezas", "manzana",        "uvas",           "pez",     "pájaro",        "mariposa",
      "caracol",  "abeja",   "pluma",          "montaña",        "ola",     "cometa",        "anillo"},
     {"{1}, capa {2}, {3}, quedan {4} de esta figura", "libre", "bloqueada", "{1} elegida",
      "pareja retirada, quedan {1} fichas", "no quedan parejas, pulsa S para barajar", "barajado",
      "pista: {1}, capas {2} y {3}", "tablero despejado", "pareja devuelta, quedan {1} fichas",
      "fila {1}, columna {2}, capa {3}, {4}", "vacía", "ficha", "no hay nada debajo", "capa {1}, {2} fichas",
      "diseño guardado", "no guardado: número impar de fichas", "no guardado: no se pudo escribir el archivo"}},
    {"it",
     {"sole",
      "luna",
      "stella cadente",
      "nuvola di pioggia",
      "goccia",
      "fiocco di neve",
      "fulmine",
      "arcobaleno",
      "falò",
      "foglia",
      "campanule",
      "tulipano",
      "fungo",
      "abete",
      "cactus",
      "ciliegie",
      "mela",
      "uva",
      "pesce",
      "uccello",
      "farfalla",
      "lumaca",
      "ape",
      "piuma",
      "montagna",
      "onda",
      "aquilone",
      "anello"},
     {"{1}, strato {2}, {3}, ne restano {4} con questa figura", "libera", "bloccata", "{1} scelta",
      "coppia tolta, restano {1} tessere", "nessuna coppia, premi S per mescolare", "mescolato",
      "suggerimento: {1}, strati {2} e {3}", "tavolo libero", "coppia rimessa, restano {1} tessere",
      "riga {1}, colonna {2}, strato {3}, {4}", "vuota", "tessera", "niente sotto", "strato {1}, {2} tessere",
      "schema salvato", "non salvato: numero di tessere dispari", "non salvato: impossibile scrivere il file"}},
    {"pt_BR",
     {"sol",
      "lua",
      "estrela cadente",
      "nuvem de chuva",
      "gota",
      "floco de neve",
      "raio",
      "arco-íris",
      "fogueira",
      "folha",
      "sininhos",
      "tulipa",
      "cogumelo",
      "pinheiro",
      "cacto",
      "cerejas",
      "maçã",
      "uvas",
      "peixe",
      "pássaro",
      "borboleta",
      "caracol",
      "abelha",
      "pena",
      "montanha",
      "onda",
      "pipa",
      "anel"},
     {"{1}, camada {2}, {3}, restam {4} desta figura", "livre", "presa", "{1} escolhida",
      "par retirado, restam {1} peças", "sem pares, aperte S para embaralhar", "embaralhado",
      "dica: {1}, camadas {2} e {3}", "mesa limpa", "par devolvido, restam {1} peças",
      "linha {1}, coluna {2}, camada {3}, {4}", "vazia", "peça", "nada embaixo", "camada {1}, {2} peças",
      "layout salvo", "não salvo: número ímpar de peças", "não salvo: o arquivo não pôde ser gravado"}},
    {"nl",
     {"zon",       "maan",     "vallende ster", "regenwolk", "druppel", "sneeuwvlok",  "bliksem",
      "regenboog", "kampvuur", "blad",          "klokjes",   "tulp",    "paddenstoel", "spar",
      "cactus",    "kersen",   "appel",         "druiven",   "vis",     "vogel",       "vlinder",
      "slak",      "bij",      "veer",          "berg",      "golf",    "vlieger",     "ring"},
     {"{1}, laag {2}, {3}, nog {4} met dit plaatje", "vrij", "niet vrij", "{1} gekozen", "paar weg, nog {1} stenen",
      "geen paren meer, druk S om te schudden", "geschud", "tip: {1}, lagen {2} en {3}", "bord leeg",
      "paar teruggelegd, nog {1} stenen", "rij {1}, kolom {2}, laag {3}, {4}", "leeg", "steen", "niets om op te staan",
      "laag {1}, {2} stenen", "opstelling bewaard", "niet bewaard: oneven aantal stenen",
      "niet bewaard: het bestand kon niet worden geschreven"}},
    {"cs",
     {"slunce", "měsíc",  "padající hvězda", "dešťový mrak", "kapka", "sněhová vločka", "blesk",  "duha",   "táborák",
      "list",   "zvonky", "tulipán",         "houba",        "jedle", "kaktus",         "třešně", "jablko", "hrozny",
      "ryba",   "pták",   "motýl",           "šnek",         "včela", "pero",           "hora",   "vlna",   "drak",
      "prsten"},
     {"{1}, vrstva {2}, {3}, zbývá {4} s tímto obrázkem", "volná", "zablokovaná", "vybráno: {1}",
      "pár odebrán, zbývá kamenů: {1}", "žádné páry, stiskni S pro zamíchání", "zamícháno",
      "nápověda: {1}, vrstvy {2} a {3}", "deska vyklizena", "pár vrácen, zbývá kamenů: {1}",
      "řada {1}, sloupec {2}, vrstva {3}, {4}", "prázdné", "kámen", "není na čem stát", "vrstva {1}, kamenů: {2}",
      "rozložení uloženo", "neuloženo: lichý počet kamenů", "neuloženo: soubor nelze zapsat"}},
    {"ru",
     {"солнце", "луна",   "падающая звезда", "дождевая туча", "капля",        "снежинка",
      "молния", "радуга", "костёр",          "лист",          "колокольчики", "тюльпан",
      "гриб",   "ель",    "кактус",          "вишни",         "яблоко",       "виноград",
      "рыба",   "птица",  "бабочка",         "улитка",        "пчела",        "перо",
      "гора",   "волна",  "воздушный змей",  "кольцо"},
     {"{1}, слой {2}, {3}, осталось {4} с этим рисунком", "свободна", "занята", "выбрано: {1}",
      "пара снята, осталось фишек: {1}", "пар нет, нажмите S, чтобы перемешать", "перемешано",
      "подсказка: {1}, слои {2} и {3}", "поле очищено", "пара возвращена, осталось фишек: {1}",
      "ряд {1}, столбец {2}, слой {3}, {4}", "пусто", "фишка", "не на что поставить", "слой {1}, фишек: {2}",
      "раскладка сохранена", "не сохранено: нечётное число фишек", "не сохранено: не удалось записать файл"}},
    {"uk",
     {"сонце",     "місяць",  "падаюча зірка",   "дощова хмара", "крапля",    "сніжинка",
      "блискавка", "веселка", "багаття",         "листок",       "дзвіночки", "тюльпан",
      "гриб",      "ялиця",   "кактус",          "вишні",        "яблуко",    "виноград",
      "риба",      "птах",    "метелик",         "равлик",       "бджола",    "перо",
      "гора",      "хвиля",   "повітряний змій", "каблучка"},
     {"{1}, шар {2}, {3}, лишилося {4} з цим малюнком", "вільна", "зайнята", "вибрано: {1}",
      "пару знято, лишилося фішок: {1}", "пар немає, натисніть S, щоб перемішати", "перемішано",
      "підказка: {1}, шари {2} і {3}", "поле очищено", "пару повернуто, лишилося фішок: {1}",
      "ряд {1}, стовпець {2}, шар {3}, {4}", "порожньо", "фішка", "немає на що поставити", "шар {1}, фішок: {2}",
      "розкладку збережено", "не збережено: непарна кількість фішок", "не збережено: не вдалося записати файл"}},
    {"sv",
     {"sol",     "måne",   "stjärnfall", "regnmoln", "droppe", "snöflinga", "blixt", "regnbåge",  "lägereld", "löv",
      "klockor", "tulpan", "svamp",      "gran",     "kaktus", "körsbär",   "äpple", "vindruvor", "fisk",     "fågel",
      "fjäril",  "snigel", "bi",         "fjäder",   "berg",   "våg",       "drake", "ring"},
     {"{1}, lager {2}, {3}, {4} kvar med den bilden", "fri", "inte fri", "{1} vald", "par borta, {1} brickor kvar",
      "inga par kvar, tryck S för att blanda", "blandat", "tips: {1}, lager {2} och {3}", "brädet tömt",
      "paret tillbaka, {1} brickor kvar", "rad {1}, kolumn {2}, lager {3}, {4}", "tom", "bricka", "inget att stå på",
      "lager {1}, {2} brickor", "uppställningen sparad", "inte sparad: udda antal brickor",
      "inte sparad: filen kunde inte skrivas"}},
};

// The row that every function below reads. It always points into the table and is never null;
// starting on the first row makes spoken() and face_name() answer in English even before
// choose_spoken_language has run.
const SpokenLanguage* in_use = &languages[0];

}  // namespace

// Builds the sentence in one pass over the template, copying text and putting arguments in place
// of the placeholders. With `removed` and a = "12", English gives "pair removed, 12 tiles left".
// Callers turn numbers into text themselves. A placeholder whose argument was left out simply
// disappears, as the default is an empty view. The views are read only during the call; the
// returned string holds its own copy.
std::string spoken(Spoken sentence, std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  // The index is not checked, so the caller must pass a real sentence and never Spoken::count,
  // which would be one past the end.
  const std::string_view line = in_use->lines[static_cast<size_t>(sentence)];
  // In placeholder order: {1} is at index 0, {4} at index 3.
  const std::string_view values[] = {a, b, c, d};
  std::string out;
  // Goes byte by byte, which is fine for accented and Cyrillic text in UTF-8: the bytes of a
  // multi-byte character never equal a brace or a digit, so such characters pass through whole.
  for (size_t i = 0; i < line.size(); ++i) {
    // The length test comes before the two look-aheads, so a brace near the end of the line cannot
    // read past it. Adding to i rather than subtracting from the size matters too, because the
    // size is unsigned and would wrap on a line shorter than two bytes. Only {1} to {4} match;
    // {0}, {5} or {12} would be spoken as written.
    if (line[i] == '{' && i + 2 < line.size() && line[i + 1] >= '1' && line[i + 1] <= '4' && line[i + 2] == '}') {
      // The digit's distance from '1' is the index: '3' gives 2, the argument c. The value is
      // appended without being scanned again, so braces inside an argument stay as they are.
      out += values[line[i + 1] - '1'];
      // Moves to the closing brace; the loop's own step then passes it. In "{1} selected" i goes
      // from 0 to 2, then to 3, the space.
      i += 2;
    } else {
      // Also takes a brace that opens no placeholder. Only that one byte is copied and the next is
      // examined afresh, so "{{1}" yields a brace followed by the first argument.
      out += line[i];
    }
  }
  return out;
}

std::string face_name(int kind) {
  // Kinds count from 1, so 0 and 29 are both outside; they give an empty name instead of a read
  // beyond the array.
  if (kind < 1 || kind > face_name_count) return {};
  return in_use->faces[static_cast<size_t>(kind - 1)];
}

// load_assets calls this with the same file name it gives load_texts, so speech follows the shown
// language each time the assets are loaded. init_game asks for spoken_language() only after that,
// when the choice has been made.
void choose_spoken_language(std::string_view text_file) {
  // Back to English first, so a name that matches no row, such as "pliki/teksty.txt", does not
  // keep the language chosen by an earlier call.
  in_use = &languages[0];
  // There is no need to stop at a match: the codes differ and hold no dots, so at most one ending
  // can fit.
  for (const SpokenLanguage& language : languages) {
    // The leading dot makes the whole code count: "teksty.xde.txt" ends in "de.txt" but not in
    // ".de.txt", so it is not taken for German.
    const std::string ending = "." + std::string(language.code) + ".txt";
    // The size test must come first. For "a.txt" (5 bytes) against ".de.txt" (7) the unsigned
    // subtraction would wrap to a huge position, and substr throws when asked to start beyond the
    // end.
    if (text_file.size() >= ending.size() && text_file.substr(text_file.size() - ending.size()) == ending)
      in_use = &language;
  }
}

// The pointer stays valid after the language changes, but goes on naming the old one; ask again
// after each choose_spoken_language.
const char* spoken_language() { return in_use->code; }

// Taken from the table itself, so an added row is counted without a change here.
int spoken_language_count() { return static_cast<int>(std::size(languages)); }
// Valid from 0, which is English, to spoken_language_count() - 1; the index is not checked.
const char* spoken_language_code(int index) { return languages[index].code; }
