/*
 * Supplies the built-in theme presets as one JSON text compiled into the program, so they are
 * there without a file or a network. The top level is an object keyed by language code, and each
 * code holds an array of presets with a title, three colour numbers and, for some, a font family.
 * Nothing is parsed or checked here: a slip in the text compiles and shows only when a caller
 * parses it. Since the variants share their colours, fonts and order, a change to one preset has
 * to be repeated in each language's array.
 */
#include "services/remote_config/built_in_themes.h"

namespace brevola {

// Twelve presets in ten language variants; the variants differ only in their titles.
// clang-format off
const char* builtInThemesJson() {
    // The literal has static storage, so the pointer stays valid for the whole run and must not be
    // freed. The colour numbers exceed a signed 32-bit integer (4283326348 against 2147483647), so
    // a reader needs an unsigned or wider type. The last six presets of each array, from "Cookie"
    // on in English, have no "fontFamily", so readers must allow for its absence. "en" and "en_US"
    // hold the same entries and must be edited together. The spelling "backGroundprimary" is part
    // of the format. Being strict JSON, the text takes no comments or trailing commas, and the
    // sequence )json" would end it.
    return R"json({
  "de": [
    {"title": "Leinen", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Leinen bei Nacht", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "Ton", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "Tinte", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Klassisches Blau", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "Anthrazit", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "Keks", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "Himmel", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "Lavendel", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Minze", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "Meeresbrise", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Lila Traum", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "el": [
    {"title": "Λινό", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Λινό Νύχτα", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "Πηλός", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "Μελάνι", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Κλασικό Μπλε", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "Ανθρακί", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "Μπισκότο", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "Ουρανός", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "Λεβάντα", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Μέντα", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "Θαλασσινή Αύρα", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Μωβ Όνειρο", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "en": [
    {"title": "Linen", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Linen Night", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "Clay", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "Ink", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Classic Blue", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "Charcoal", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "Cookie", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "Sky", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "Lavender", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Mint", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "Sea Breeze", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Purple Dream", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "en_US": [
    {"title": "Linen", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Linen Night", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "Clay", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "Ink", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Classic Blue", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "Charcoal", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "Cookie", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "Sky", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "Lavender", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Mint", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "Sea Breeze", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Purple Dream", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "es": [
    {"title": "Lino", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Lino Nocturno", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "Arcilla", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "Tinta", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Azul Clásico", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "Carbón", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "Galleta", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "Cielo", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "Lavanda", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Menta", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "Brisa Marina", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Sueño Púrpura", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "fr": [
    {"title": "Lin", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Lin de Nuit", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "Argile", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "Encre", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Bleu Classique", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "Charbon", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "Biscuit", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "Ciel", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "Lavande", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Menthe", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "Brise Marine", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Rêve Violet", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "hi": [
    {"title": "लिनन", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "लिनन रात", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "मिट्टी", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "स्याही", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "क्लासिक नीला", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "चारकोल", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "कुकी", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "आसमान", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "लैवेंडर", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "पुदीना", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "समुद्री हवा", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "बैंगनी सपना", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "it": [
    {"title": "Lino", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Lino Notte", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "Argilla", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "Inchiostro", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Blu Classico", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "Carbone", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "Biscotto", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "Cielo", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "Lavanda", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Menta", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "Brezza Marina", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Sogno Viola", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "ko": [
    {"title": "리넨", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "리넨 나이트", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "클레이", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "잉크", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "클래식 블루", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "차콜", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "쿠키", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "하늘", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "라벤더", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "민트", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "바닷바람", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "보라빛 꿈", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ],
  "pt": [
    {"title": "Linho", "primary": 4283326348, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Linho Noturno", "primary": 4291021796, "backGroundprimary": 4280689954, "fontColor": 4280689954, "fontFamily": "Manrope"},
    {"title": "Argila", "primary": 4288435520, "backGroundprimary": 4294702574, "fontColor": 4294964974, "fontFamily": "Manrope"},
    {"title": "Tinta", "primary": 4282337894, "backGroundprimary": 4294637296, "fontColor": 4294965745, "fontFamily": "Manrope"},
    {"title": "Azul Clássico", "primary": 4283134915, "backGroundprimary": 4294967295, "fontColor": 4294967295, "fontFamily": "Roboto"},
    {"title": "Carvão", "primary": 4283134915, "backGroundprimary": 4280558628, "fontColor": 4280558628, "fontFamily": "Roboto"},
    {"title": "Biscoito", "primary": 4287254351, "backGroundprimary": 4294960091, "fontColor": 4294960091},
    {"title": "Céu", "primary": 4294967295, "backGroundprimary": 4287277797, "fontColor": 4287277797},
    {"title": "Lavanda", "primary": 4289232322, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Menta", "primary": 4285114010, "backGroundprimary": 4291749844, "fontColor": 4291749844},
    {"title": "Brisa do Mar", "primary": 4279597181, "backGroundprimary": 4294967295, "fontColor": 4294967295},
    {"title": "Sonho Roxo", "primary": 4294760444, "backGroundprimary": 4283973210, "fontColor": 4283973210}
  ]
})json";
}
// clang-format on

}  // namespace brevola
