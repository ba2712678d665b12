/*
 * Holds the hero table as constant data and turns it, on the first request, into the list of
 * EntityHero objects that the rest of the program shares. Build converts each row, Heroes keeps
 * the result, and GetHeroData finds a hero in it by using the id as an index. The name and order
 * getters go through GetHeroData, so they share its range check and its error log. The index
 * lookup holds only while the table's ids run from 0 upwards without gaps and in order.
 */
#include "data/heroes_data.h"

#include "engine/core/log.h"

namespace {

// The look columns of a table row, with colours as plain 0xRRGGBB numbers that Build turns into
// colour values. Hero 0's primary, 0xD94141, becomes red 217, green 65 and blue 65.
struct LookRow {
    // The table fills these by position, and all four have the same type, so two swapped columns
    // still compile and simply show up as wrong colours. Keep the order outfit, trim, hair, aura.
    std::uint32_t primary, secondary, hair, aura;
    HeroSilhouette silhouette;
};

// One line of the table, filled by position: the fields must stay in the order of the columns.
// Hero 2 reads as attack 50, HP 550, MP 300, critical 32 and order 2. A field added in the middle
// shifts the values after it in every row.
struct HeroRow {
    // Must equal the row's position in the table, because lookups go by position and do not
    // compare this value. A row put in the middle would make later ids return their neighbour's
    // data; new heroes belong at the end with the next free number.
    int id;
    // Points at a string literal, which lives as long as the program, so the table has nothing to
    // free.
    const char* name;
    // Four neighbouring floats, which the compiler cannot tell apart; Build hands them to the
    // EntityHero constructor in this same order.
    float atk, hp, mp, critical;
    // Equal to the id in every row but the first: heroes 0 and 1 both have 1. The value is
    // therefore not unique, and a sort by it alone leaves the order of those two open.
    int order;
    LookRow look;
};

// Rows 50 and 51 carry attack 700 / 750 and HP 70 / 72: shipped that way, shown that way.
const HeroRow kHeroes[] = {
    {0, "Toren Ashvale", 40.f, 430.f, 200.f, 25.f, 1, {0xD94141, 0x324C4C, 0x331717, 0xFFD466, HeroSilhouette::Spiky}},
    {1, "Mireth Calloway", 45.f, 500.f, 290.f, 25.f, 1, {0x416DD9, 0x665C42, 0x486124, 0xA866FF, HeroSilhouette::Long}},
    {2, "Dask Emberlin", 50.f, 550.f, 300.f, 32.f, 2, {0x9AD941, 0x655380, 0x8C8F29, 0x66FF7B, HeroSilhouette::Cropped}},
    {3, "Yoval Thrane", 57.f, 580.f, 320.f, 34.f, 3, {0xD941C6, 0x324C35, 0x28BD69, 0xFF667E, HeroSilhouette::Hooded}},
    {4, "Pellia Brightwater", 62.f, 610.f, 340.f, 37.f, 4, {0x41D9BF, 0x664248, 0x173318, 0x66AAFF, HeroSilhouette::Horned}},
    {5, "Korvan Duskmere", 70.f, 610.f, 360.f, 40.f, 5, {0xD99341, 0x536780, 0x612E24, 0xD7FF66, HeroSilhouette::Crested}},
    {6, "Seffi Lumen", 76.f, 630.f, 380.f, 45.f, 6, {0x6741D9, 0x464C32, 0x558F29, 0xFA66FF, HeroSilhouette::Long}},
    {7, "Grath Ironvow", 80.f, 650.f, 400.f, 50.f, 7, {0x47D941, 0x644266, 0xA1BD28, 0x66FFCE, HeroSilhouette::Cropped}},
    {8, "Abren Moor", 37.f, 450.f, 200.f, 25.f, 8, {0xD94174, 0x538071, 0x173328, 0xFFA166, HeroSilhouette::Hooded}},
    {9, "Tulla Renwick", 45.f, 500.f, 290.f, 25.f, 9, {0x41A0D9, 0x4C3C32, 0x246131, 0x7466FF, HeroSilhouette::Horned}},
    {10, "Osko Farrow", 50.f, 500.f, 300.f, 32.f, 10, {0xCCD941, 0x454266, 0x8F4A29, 0x84FF66, HeroSilhouette::Crested}},
    {11, "Brisa Coldharbor", 57.f, 580.f, 320.f, 34.f, 11, {0xB941D9, 0x5C8053, 0x4FBD28, 0xFF66B1, HeroSilhouette::Spiky}},
    {12, "Hadrek Vell", 62.f, 610.f, 340.f, 37.f, 12, {0x41D98D, 0x4C323F, 0x293317, 0x66DEFF, HeroSilhouette::Cropped}},
    {13, "Ilvane Sorrow", 70.f, 610.f, 360.f, 40.f, 13, {0xD96041, 0x425F66, 0x615F24, 0xFFF466, HeroSilhouette::Hooded}},
    {14, "Marrow Kade", 76.f, 630.f, 380.f, 45.f, 14, {0x414ED9, 0x807C53, 0x298F4F, 0xC766FF, HeroSilhouette::Horned}},
    {15, "Caddis Hollis", 80.f, 650.f, 400.f, 50.f, 15, {0x7AD941, 0x42324C, 0xBD7028, 0x66FF9A, HeroSilhouette::Crested}},
    {16, "Pim Fenwick", 37.f, 550.f, 200.f, 30.f, 16, {0xD941A6, 0x42664E, 0x1A3317, 0xFF6E66, HeroSilhouette::Spiky}},
    {17, "Sable Orrin", 41.f, 594.f, 300.f, 32.f, 17, {0x41D3D9, 0x805553, 0x426124, 0x668BFF, HeroSilhouette::Long}},
    {18, "Tamsk Cinderfell", 45.f, 642.f, 350.f, 35.f, 18, {0xD9B241, 0x32384C, 0x828F29, 0xB7FF66, HeroSilhouette::Hooded}},
    {19, "Ordell Stonewake", 49.f, 693.f, 400.f, 38.f, 19, {0x8641D9, 0x566642, 0x28BD78, 0xFF66E4, HeroSilhouette::Horned}},
    {20, "Nyra Gale", 42.f, 550.f, 200.f, 30.f, 20, {0x41D95A, 0x805378, 0x332917, 0x66FFED, HeroSilhouette::Crested}},
    {21, "Brannick Thistle", 46.f, 589.f, 300.f, 32.f, 21, {0xD94154, 0x324C49, 0x246128, 0xFFC166, HeroSilhouette::Spiky}},
    {22, "Wrenna Halloway", 51.f, 674.f, 340.f, 37.f, 22, {0x4181D9, 0x665742, 0x4A8F29, 0x9466FF, HeroSilhouette::Long}},
    {23, "Corvel Ash", 56.f, 674.f, 340.f, 37.f, 23, {0xADD941, 0x605380, 0x92BD28, 0x66FF67, HeroSilhouette::Cropped}},
    {24, "Jassa Tempest", 61.f, 721.f, 400.f, 39.f, 24, {0xD841D9, 0x324C32, 0x17332B, 0xFF6691, HeroSilhouette::Horned}},
    {25, "Kestin Vale", 52.f, 550.f, 340.f, 40.f, 25, {0x41D9AC, 0x66424D, 0x615524, 0x66BEFF, HeroSilhouette::Crested}},
    {26, "Riona Sparke", 44.f, 620.f, 350.f, 35.f, 26, {0xD98041, 0x536D80, 0x8F5429, 0xEBFF66, HeroSilhouette::Spiky}},
    {27, "Dov Harrow", 45.f, 580.f, 350.f, 40.f, 27, {0x5341D9, 0x494C32, 0x40BD28, 0xE766FF, HeroSilhouette::Long}},
    {28, "Talla Brisk", 45.f, 580.f, 350.f, 42.f, 28, {0x5BD941, 0x604266, 0x263317, 0x66FFBA, HeroSilhouette::Cropped}},
    {29, "Meshan Grey", 48.f, 600.f, 350.f, 42.f, 29, {0xD94187, 0x53806B, 0x246158, 0xFF8D66, HeroSilhouette::Hooded}},
    {30, "Obed Crane", 62.f, 650.f, 340.f, 41.f, 30, {0x41B3D9, 0x4C3832, 0x8F8C29, 0x666BFF, HeroSilhouette::Crested}},
    {31, "Lirren Shade", 43.f, 520.f, 240.f, 35.f, 31, {0xD9D241, 0x424466, 0xBD7F28, 0x98FF66, HeroSilhouette::Spiky}},
    {32, "Faro Quickwater", 50.f, 500.f, 200.f, 30.f, 32, {0xA641D9, 0x628053, 0x173317, 0xFF66C4, HeroSilhouette::Long}},
    {33, "Helka Vantor", 65.f, 600.f, 350.f, 40.f, 33, {0x41D979, 0x4C3243, 0x3C6124, 0x66F1FF, HeroSilhouette::Cropped}},
    {34, "Garrow Lutch", 70.f, 650.f, 400.f, 45.f, 34, {0xD94D41, 0x426366, 0x788F29, 0xFFE066, HeroSilhouette::Hooded}},
    {35, "Simmi Oak", 40.f, 450.f, 200.f, 25.f, 35, {0x4161D9, 0x807653, 0xA8BD28, 0xB466FF, HeroSilhouette::Horned}},
    {36, "Teodric Vane", 45.f, 500.f, 280.f, 25.f, 36, {0x8ED941, 0x3F324C, 0x332C17, 0x66FF87, HeroSilhouette::Spiky}},
    {37, "Vessa Flint", 50.f, 550.f, 300.f, 27.f, 37, {0xD941BA, 0x42664A, 0x24612E, 0xFF6672, HeroSilhouette::Long}},
    {38, "Ruhl Tanner", 60.f, 600.f, 320.f, 30.f, 38, {0x41D9CB, 0x805357, 0x408F29, 0x669EFF, HeroSilhouette::Cropped}},
    {39, "Arnika Stell", 70.f, 650.f, 360.f, 35.f, 39, {0xD99F41, 0x323C4C, 0x83BD28, 0xCBFF66, HeroSilhouette::Hooded}},
    {40, "Morrance Pike", 75.f, 680.f, 400.f, 45.f, 40, {0x7341D9, 0x5A6642, 0x2B3317, 0xFF66F8, HeroSilhouette::Horned}},
    {41, "Cillo Brand", 50.f, 520.f, 200.f, 35.f, 41, {0x41D947, 0x80537E, 0x615B24, 0x66FFDA, HeroSilhouette::Crested}},
    {42, "Zephra Holt", 62.f, 550.f, 310.f, 30.f, 42, {0xD94168, 0x324C46, 0x298F4A, 0xFFAD66, HeroSilhouette::Long}},
    {43, "Ebon Marsh", 71.f, 620.f, 360.f, 38.f, 43, {0x4194D9, 0x665242, 0x31BD28, 0x8066FF, HeroSilhouette::Cropped}},
    {44, "Keshet Lantern", 76.f, 670.f, 400.f, 45.f, 44, {0xC0D941, 0x5A5380, 0x243317, 0x78FF66, HeroSilhouette::Hooded}},
    {45, "Poll Arden", 75.f, 650.f, 350.f, 40.f, 45, {0xC541D9, 0x354C32, 0x456124, 0xFF66A5, HeroSilhouette::Horned}},
    {46, "Yrsa Greymantle", 65.f, 750.f, 350.f, 37.f, 46, {0x41D999, 0x664251, 0x878F29, 0x66D2FF, HeroSilhouette::Crested}},
    {47, "Halcyon Dray", 75.f, 700.f, 360.f, 40.f, 47, {0xD96C41, 0x537380, 0xBD8E28, 0xFEFF66, HeroSilhouette::Spiky}},
    {48, "Orlaith Finch", 70.f, 750.f, 360.f, 40.f, 48, {0x4142D9, 0x4C4C32, 0x17331A, 0xD366FF, HeroSilhouette::Cropped}},
    {49, "Nok Tallow", 75.f, 700.f, 360.f, 40.f, 49, {0x6ED941, 0x5B4266, 0x366124, 0x66FFA7, HeroSilhouette::Hooded}},
    {50, "Sorrel Dunmore", 700.f, 70.f, 360.f, 40.f, 50, {0xD9419B, 0x538065, 0x508F29, 0xFF7A66, HeroSilhouette::Horned}},
    {51, "Thessan Rook", 750.f, 72.f, 360.f, 40.f, 51, {0x41C7D9, 0x4C3532, 0x9ABD28, 0x667FFF, HeroSilhouette::Crested}},
    {52, "Umbrel Soll", 74.f, 750.f, 400.f, 50.f, 52, {0xD9BE41, 0x424866, 0x332F17, 0xABFF66, HeroSilhouette::Spiky}},
    {53, "Ivo Granite", 75.f, 700.f, 400.f, 49.f, 53, {0x9241D9, 0x688053, 0x246134, 0xFF66D8, HeroSilhouette::Long}},
    {54, "Pell Ostrander", 67.f, 750.f, 400.f, 49.f, 54, {0x41D966, 0x4C3246, 0x368F29, 0x66FFF9, HeroSilhouette::Hooded}},
    {55, "Cressa Vey", 68.f, 680.f, 380.f, 45.f, 55, {0xD94148, 0x426664, 0x48BD28, 0xFFCD66, HeroSilhouette::Horned}},
    {56, "Dorran Wilde", 68.f, 650.f, 370.f, 45.f, 56, {0x4175D9, 0x807053, 0x283317, 0xA066FF, HeroSilhouette::Crested}},
    {57, "Fenna Lockridge", 65.f, 650.f, 350.f, 45.f, 57, {0xA1D941, 0x3C324C, 0x606124, 0x66FF73, HeroSilhouette::Spiky}},
    {58, "Goran Skye", 70.f, 720.f, 380.f, 52.f, 58, {0xD941CD, 0x426645, 0x298F54, 0xFF6685, HeroSilhouette::Long}},
    {59, "Ilto Brume", 70.f, 750.f, 380.f, 52.f, 59, {0x41D9B8, 0x80535D, 0x28BD2D, 0x66B2FF, HeroSilhouette::Cropped}},
    {60, "Jessamy Cord", 70.f, 680.f, 380.f, 48.f, 60, {0xD98C41, 0x323F4C, 0x331B17, 0xDFFF66, HeroSilhouette::Horned}},
    {61, "Kalder Frost", 80.f, 700.f, 380.f, 50.f, 61, {0x5F41D9, 0x5F6642, 0x3F6124, 0xF366FF, HeroSilhouette::Crested}},
    {62, "Lumi Everdawn", 75.f, 650.f, 350.f, 45.f, 62, {0x4FD941, 0x7B5380, 0x7D8F29, 0x66FFC6, HeroSilhouette::Spiky}},
    {63, "Mattock Reyne", 42.f, 580.f, 200.f, 35.f, 63, {0xD9417B, 0x324C42, 0x28BD7F, 0xFF9A66, HeroSilhouette::Long}},
    {64, "Noor Aldane", 60.f, 640.f, 350.f, 40.f, 64, {0x41A7D9, 0x664E42, 0x17331C, 0x6D66FF, HeroSilhouette::Cropped}},
    {65, "Ottin Tarr", 77.f, 680.f, 400.f, 40.f, 65, {0xD4D941, 0x545380, 0x613724, 0x8CFF66, HeroSilhouette::Hooded}},
    {66, "Prynn Callis", 85.f, 720.f, 400.f, 40.f, 66, {0xB241D9, 0x394C32, 0x468F29, 0xFF66B8, HeroSilhouette::Crested}},
    {67, "Quillan Adair", 45.f, 500.f, 200.f, 40.f, 67, {0x41D985, 0x664256, 0x8BBD28, 0x66E5FF, HeroSilhouette::Spiky}},
    {68, "Rask Hollow", 65.f, 600.f, 320.f, 45.f, 68, {0xD95941, 0x537880, 0x333217, 0xFFEC66, HeroSilhouette::Long}},
    {69, "Selka Dunmarrow", 75.f, 700.f, 380.f, 50.f, 69, {0x4155D9, 0x4C4932, 0x24613A, 0xC066FF, HeroSilhouette::Cropped}},
    {70, "Tovin Marl", 80.f, 680.f, 380.f, 48.f, 70, {0x82D941, 0x574266, 0x8F5929, 0x66FF93, HeroSilhouette::Hooded}},
    {71, "Urra Blaze", 90.f, 650.f, 380.f, 48.f, 71, {0xD941AE, 0x53805F, 0x39BD28, 0xFF6666, HeroSilhouette::Horned}},
    {72, "Vix Harlan", 67.f, 670.f, 380.f, 50.f, 72, {0x41D9D7, 0x4C3232, 0x253317, 0x6692FF, HeroSilhouette::Spiky}},
    {73, "Wystan Pale", 80.f, 750.f, 400.f, 50.f, 73, {0xD9AB41, 0x424D66, 0x5A6124, 0xBFFF66, HeroSilhouette::Long}},
    {74, "Xandry Moss", 72.f, 670.f, 380.f, 50.f, 74, {0x7F41D9, 0x6D8053, 0x298F5E, 0xFF66EC, HeroSilhouette::Cropped}},
    {75, "Yelka Storr", 78.f, 680.f, 400.f, 50.f, 75, {0x41D953, 0x4C3249, 0xBD8628, 0x66FFE6, HeroSilhouette::Hooded}},
    {76, "Zelmar Quist", 75.f, 650.f, 380.f, 50.f, 76, {0xD9415C, 0x426660, 0x173318, 0xFFB966, HeroSilhouette::Horned}},
    {77, "Aurel Tamsin", 75.f, 650.f, 350.f, 50.f, 77, {0x4188D9, 0x806B53, 0x396124, 0x8D66FF, HeroSilhouette::Crested}},
    {78, "Bexley Thorn", 78.f, 650.f, 380.f, 50.f, 78, {0xB4D941, 0x38324C, 0x738F29, 0x6CFF66, HeroSilhouette::Long}},
    {79, "Cindral Voss", 82.f, 720.f, 400.f, 50.f, 79, {0xD141D9, 0x446642, 0x28BD8E, 0xFF6699, HeroSilhouette::Cropped}},
    {80, "Dessa Solwind", 57.f, 580.f, 320.f, 34.f, 80, {0x41D9A5, 0x805362, 0x332D17, 0x66C5FF, HeroSilhouette::Hooded}},
};

// Makes the full list in table order, which keeps position and id equal. It runs once, from the
// static in Heroes; a second call would make a separate list, and pointers into the first would
// not belong to it.
std::vector<EntityHero> Build() {
    std::vector<EntityHero> out;
    // The row count is known, so the list takes its memory once instead of moving the finished
    // heroes while it grows.
    out.reserve(std::size(kHeroes));
    for (const HeroRow& r : kHeroes) {
        EntityHero h(r.id, r.name, r.atk, r.hp, r.mp, r.critical, r.order);
        // The constructor takes the stats only, so the look is set afterwards. The braces fill
        // HeroLook by position: primary, secondary, hair, aura, silhouette.
        h.look = {HeroLook::Hex(r.look.primary), HeroLook::Hex(r.look.secondary), HeroLook::Hex(r.look.hair),
                  HeroLook::Hex(r.look.aura), r.look.silhouette};
        // The local hero is not used again, so it can be moved into the list.
        out.push_back(std::move(h));
    }
    return out;
}

}  // namespace

// Callers get a reference to the one shared list. The list is const and never grows, so references
// and pointers into it stay valid until the program's statics are destroyed.
const std::vector<EntityHero>& HeroesData::Heroes() {
    // A static inside the function is built when first reached, even if that happens during the
    // start-up of another static object, and the language makes other threads wait until it is
    // complete.
    static const std::vector<EntityHero> heroes = Build();
    return heroes;
}

// The one place where an id is checked. The pointer leads into the shared list: callers must test
// it for nullptr and must not delete it.
const EntityHero* HeroesData::GetHeroData(int id) {
    const auto& heroes = Heroes();
    // With 81 heroes, ids 0 to 80 pass, while -1 and 81 are refused. The size is cast to int so
    // that the comparison stays signed, and the negative test comes before the index is cast to an
    // unsigned type, where -1 would turn into a huge number.
    if (id < 0 || id >= static_cast<int>(heroes.size())) {
        // The id of the random portrait, -1, ends up here too, so callers that may hold it should
        // test for it first to keep the log free of this error.
        ae::Log::Error(ae::Str("HeroesData: no hero with id ", id));
        return nullptr;
    }
    return &heroes[static_cast<std::size_t>(id)];
}

// Returns a copy, so the caller may change or keep the text without touching the catalogue.
std::string HeroesData::GetHeroName(int heroId) {
    const EntityHero* h = GetHeroData(heroId);
    return h ? h->name : std::string();
}

int HeroesData::GetHeroOrder(int heroId) {
    const EntityHero* h = GetHeroData(heroId);
    // No row uses 0, the lowest order being 1, so a caller can tell an unknown hero from a real
    // one by this value.
    return h ? h->order : 0;
}

// Counts the built list, so it follows the table when rows are added. kCount in the header is a
// separate constant and has to be changed by hand along with the table.
int HeroesData::GetHeroesLenght() { return static_cast<int>(Heroes().size()); }
