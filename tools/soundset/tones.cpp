// The tones: first the waves, then the ways of playing them, then a row for each preset.

#include "soundset/orchestra.h"
#include "soundset/timpani.h"

namespace tessavilan {
namespace {

using enum Band::Kind;
constexpr auto kSource = Recipe::Tuning::Source, kSpread = Recipe::Tuning::Spread;

// clang-format off

// String sections. The source has each soft and loud.

struct Section {
    // All eight recipes have one type, so this order is a contract with RecordSection, which fills
    // them by position: two swapped entries would still compile and play the wrong recordings.
    Recipe soft, loud;
    Recipe softSpiccato, loudSpiccato;
    Recipe softPizzicato, loudPizzicato;
    Recipe softTremolo, loudTremolo;
    // From these velocities on the loud recording plays. The source plays both at every velocity, fading the
    // loud one faster as the velocity falls; where the loud one alone, darkened, comes nearer to that than the
    // soft one, it starts almost at once.
    int bowedForte, pluckedForte;
};

// The first velocity of the loud recording where a section sets none of its own: the soft one then
// plays from 1 to 79, the loud one from 80 to 127.
constexpr int kForte = 80;

// The name is the source's spelling, and each recording's suffix is added to it: "Celli" gives
// "Celli Fast_v1". The special cases below compare it letter by letter, so a name spelled
// otherwise would quietly get the ordinary ring and velocities.
Section RecordSection(const std::string& name) {
    // A plucked open string rings the longer the lower it is.
    const double pizzicatoRing = name == "Basses" ? 4.5 : 1.8;
    // With 10, the soft celli keep only velocities 1 to 9. Bowed(section) alone reads this value;
    // Slow, Spiccato and Tremolo split at kForte whatever the section.
    const int bowedForte = name == "Celli" ? 10 : kForte;
    const int pluckedForte = name == "Violins" ? 20 : kForte;
    // The attack recordings serve twice: as the bite of the bowed recipes and as the whole of a
    // spiccato note. For the basses both plucked recipes name the same recording with the same
    // ring, so crossing velocity 80 changes nothing in their wave.
    return {
        {.instrument = name + " Fast_v1", .bite = name + " Fast_Att1", .steady = true},
        {.instrument = name + " Fast_v2", .bite = name + " Fast_Att2", .steady = true},
        {.instrument = name + " Fast_Att1", .tuning = kSource, .ring = 0.8},
        {.instrument = name + " Fast_Att2", .tuning = kSource, .ring = 0.8},
        {.instrument = name + " Pizz_v1", .tuning = kSpread, .ring = pizzicatoRing},
        // The loud pizzicato of the basses has only their lowest octave.
        {.instrument = name + (name == "Basses" ? " Pizz_v1" : " Pizz_v2"), .tuning = kSpread,
         .ring = pizzicatoRing},
        {.instrument = name + " Trem_v1", .tuning = kSpread, .steady = true},
        {.instrument = name + " Trem_v2", .tuning = kSpread, .steady = true},
        bowedForte,
        pluckedForte,
    };
}

// Built at program start, so a constant in another file must not be initialised by calling
// ListTones: these might not exist yet.
const Section kViolins = RecordSection("Violins");
const Section kViolas  = RecordSection("Violas");
const Section kCellos  = RecordSection("Celli");
const Section kBasses  = RecordSection("Basses");

// Soloists who were recorded with vibrato.

struct Soloist {
    Recipe vibrato, plain, harmonics;
};

// The three recipes name one instrument and differ in their flags alone. Harmonics are taken from
// the plain note, so they carry both flags.
Soloist RecordSoloist(const std::string& name) {
    return {
        {.instrument = name, .steady = true},
        {.instrument = name, .plain = true, .steady = true},
        {.instrument = name, .plain = true, .flageolet = true, .steady = true},
    };
}

const Soloist kViolin      = RecordSoloist("Violin");
const Soloist kViola       = RecordSoloist("Viola");
const Soloist kCello       = RecordSoloist("Cello_P");
const Soloist kBass        = RecordSoloist("Contrabass");
const Soloist kPiccolo     = RecordSoloist("Piccolo");
const Soloist kFlute       = RecordSoloist("Flute");
const Soloist kOboe        = RecordSoloist("Oboe");
const Soloist kEnglishHorn = RecordSoloist("English Horn");
const Soloist kBassoon     = RecordSoloist("Bassoon");

// The source has no solo pizzicato: one microphone of the section's stands in for it. On that microphone the
// top zone of the violas rings with a lower string as loudly as with its own note, so the zone below it
// plays the top keys as well.
const Recipe kViolinPlucked  {.instrument = "Violins Pizz_v2", .tuning = kSpread, .ring = 0.7, .mono = true};
const Recipe kViolaPlucked   {.instrument = "Violas Pizz_v1",  .tuning = kSpread, .ring = 1.8, .mono = true};
// The row for the plucked viola ends kViolaPlucked at key 92 and gives 93 to 127 to this recipe.
// The key here and the split there belong together; move both or neither.
const Recipe kViolaPluckedTop{.instrument = "Violas Pizz_v1",  .onlyKey = 92, .tuning = kSpread, .ring = 1.8,
                              .mono = true};
const Recipe kCelloPlucked   {.instrument = "Celli Pizz_v2",   .tuning = kSpread, .ring = 1.8, .mono = true};
// Unlike its neighbours this is an instrument of its own and not a section's microphone, so it is
// not reduced to mono. It also rings for 6 seconds where the viola and cello have 1.8.
const Recipe kBassPlucked    {.instrument = "Acoustic Bass",   .tuning = kSpread, .ring = 6};

// Brass and reeds. What the source lacks is the nearest instrument under another bore or mute.

const std::vector<Band> kConical    {{HighShelf, 2200, -7}};
// Constants of one file are initialised from top to bottom, so these bands must stay above the
// recipes that take them.
const std::vector<Band> kWideBore   {{Peak, 600, 4, 1}, {LowPass, 1700}};
const std::vector<Band> kHornBell   {{Peak, 380, 6, 1}, {HighShelf, 900, -14}, {LowPass, 3000}};
// The mutes share a pattern: a high-pass takes the body away and a peak above it gives the nasal
// colour. kMute and kHandStopped are set for the trombone's recording, kHornMute for that of the
// horns, so they cannot be exchanged freely.
const std::vector<Band> kMute       {{HighPass, 600}, {Peak, 1700, 9, 1.5}};
const std::vector<Band> kHornMute   {{HighPass, 450}, {Peak, 1200, 7, 1.5}, {HighShelf, 2000, 5}};
const std::vector<Band> kHandStopped{{HighPass, 700}, {Peak, 2800, 12, 1.5}};

const Recipe kTrumpet     {.instrument = "Trumpet"};
// The trumpet has a recording with its mute on; the trombone's mute is made of filter bands.
const Recipe kMutedTrumpet{.instrument = "Muted Trumpet"};
const Recipe kCornet      {.instrument = "Trumpet", .bands = kConical};
const Recipe kFlugelhorn  {.instrument = "Trumpet", .bands = kWideBore};
const Recipe kTrombone    {.instrument = "Trombone"};
const Recipe kMutedTrombone{.instrument = "Trombone", .bands = kMute};
// The solo horns are the trombone behind filters, while the horn sections below play horn
// recordings. That is why kMutedHorn and kMutedHorns need different bands.
const Recipe kHorn        {.instrument = "Trombone", .bands = kHornBell};
const Recipe kMutedHorn   {.instrument = "Trombone", .bands = {{HighPass, 400}, {Peak, 1100, 5, 2}, {LowPass, 2200}}};
const Recipe kStoppedHorn {.instrument = "Trombone", .bands = kHandStopped};
const Recipe kTuba        {.instrument = "Tuba"};
// Its lowest notes start sharp and settle; a short note is tuned by the start that is all of it.
const Recipe kTonguedTuba{.instrument = "Tuba", .ring = 0.4};
// Three players are made from the recording that the soloist uses, whereas kBrass and kHorns name
// recordings of a section and leave the number alone.
const Recipe kTrumpets    {.instrument = "Trumpet",  .steady = true, .players = 3};
const Recipe kTrombones   {.instrument = "Trombone", .steady = true, .players = 3};
const Recipe kTubas       {.instrument = "Tuba",     .steady = true, .players = 3};
const Recipe kBrass       {.instrument = "Brass Section", .steady = true};
const Recipe kHorns       {.instrument = "French Horns",  .steady = true};
// Differs from kHorns in the number of players only.
const Recipe kManyHorns   {.instrument = "French Horns",  .steady = true, .players = 3};
const Recipe kMutedHorns  {.instrument = "French Horns",  .steady = true, .bands = kHornMute};
const Recipe kClarinet    {.instrument = "Clarinet"};
const Recipe kAltoSax     {.instrument = "Sax-Alto"};

// Struck and plucked. Only the fundamental of a bar is in tune, and a bell is heard an octave below the first
// of its strong partials.

const Recipe kHarp       {.instrument = "Orchestral Harp", .ring = 5};
// One piano is put together from two instruments, the upper named by `treble`. The concert piano
// plays this pair up to velocity 99 and the loud pair from 100.
const Recipe kSoftPiano  {.instrument = "Piano MF-low", .treble = "Piano MF-high", .tunedBy = {1, 3}, .ring = 8};
const Recipe kLoudPiano  {.instrument = "Piano FF-low", .treble = "Piano FF-high", .tunedBy = {1, 3}, .ring = 8};
const Recipe kHarpsichord{.instrument = "Harpsichord",   .ring = 7};
const Recipe kCelesta    {.instrument = "Celesta",       .tunedBy = {1, 1}, .ring = 4};
const Recipe kMarimba    {.instrument = "Marimba",       .tunedBy = {1, 1}, .ring = 3};
const Recipe kXylophone  {.instrument = "Xylophone",     .tunedBy = {1, 1}, .ring = 2};
const Recipe kGlocken    {.instrument = "Glockenspiel",  .tunedBy = {1, 1}, .ring = 5};
// Tuned by the second partial alone, which lies an octave above the pitch that is heard: a bell
// heard at 440 Hz goes by its partial near 880.
const Recipe kBells      {.instrument = "Tubular Bells", .tunedBy = {2, 2}, .ring = 4};

// Shapes.

constexpr Shape::Step kRingOn{30, 0};  // the wave rings, and dies away, as the source has it do

// A shape states only what differs from the defaults in Shape. Here the filter stands at 12000 Hz
// for middle C at the top velocity and, by the default 1.5 octaves, at about 4240 at the bottom
// one.
constexpr Shape kBowed     {.release = 0.55, .brightness = 12000};
constexpr Shape kWarm      {.attack = {0.1}, .release = 0.7, .brightness = 4500};
// The level reaches -20 dB after 0.08 s, -6 after 0.33 and full after 0.73. The filter opens along
// with it: 20 dB down is 20 / 12 * 0.7, or nearly 1.2 octaves, so at the top velocity middle C
// starts out near 3560 Hz and ends at 8000.
constexpr Shape kSlowBowed {.attack = {0.08, -20}, .decay = {0.25, -6}, .settle = {0.4, 0}, .release = 1.1,
                            .brightness = 8000, .fadeOctaves = 0.7};
// Full for 0.12 s, then silent 0.7 s later. As the release is ignored, a key that is merely tapped
// gets the same 0.82 s as one that is held.
constexpr Shape kBounced   {.decay = {0.12, 0}, .settle = {0.7, Shape::kSilence}, .ignoresRelease = true};
// Neither the key nor the envelope ends this note, only the dying away of the wave itself. Use it
// with recipes that ring: a steady one would sound on after the key is let go.
constexpr Shape kPlucked   {.settle = kRingOn, .ignoresRelease = true};

// The solo shapes that can be held waver; those of the sections do not.
constexpr Shape kSolo      {.release = 0.3, .brightness = 12000, .wavers = true};
// The violin's recordings are meant to darken much further when they are played softly than the others'.
constexpr Shape kSoloViolin{.release = 0.3, .brightness = 12000, .softOctaves = 3, .wavers = true};
constexpr Shape kSoloLegato{.attack = {0.12}, .release = 0.35, .brightness = 7000, .wavers = true};
// Falls to -5 dB within 0.28 s and stays there. Switched plays it 4 dB louder, so the accent
// stands out by 4 dB and the held note ends up 1 dB below the usual level.
constexpr Shape kSoloAccent{.decay = {0.08, 0}, .settle = {0.2, -5}, .release = 0.25, .fadeOctaves = 0.7,
                            .wavers = true};
constexpr Shape kSoloShort {.decay = {0.09, 0}, .settle = {0.3, Shape::kSilence}, .ignoresRelease = true,
                            .fadeOctaves = 0.7};

constexpr Shape kBlown     {.release = 0.22, .brightness = 11000, .wavers = true};
constexpr Shape kBlownDark {.attack = {0.04}, .release = 0.26, .brightness = 3200, .wavers = true};
// With one octave between the velocities the filter still stands at 8000 Hz for the softest middle
// C, so this stays bright where kBlownDark, at 3200 Hz, is dark even when loud.
constexpr Shape kBlownHard {.decay = {0.05, 0}, .settle = {0.12, -2}, .release = 0.18, .softOctaves = 1,
                            .wavers = true};

// Velocity changes the colour of brass far more than that of strings: four octaves take middle C
// from 12000 Hz down to 750.
constexpr Shape kBrassy    {.release = 0.28, .brightness = 12000, .softOctaves = 4, .wavers = true};
// Brassy, but darkening only as far as the solo trumpet's recording does when it is played softly.
constexpr Shape kClarion   {.release = 0.28, .brightness = 12000, .softOctaves = 2.5, .wavers = true};
constexpr Shape kRound     {.attack = {0.04}, .release = 0.35, .brightness = 5000, .softOctaves = 3.2,
                            .wavers = true};
constexpr Shape kBlaring   {.decay = {0.06, 0}, .settle = {0.15, -2}, .release = 0.25, .softOctaves = 3,
                            .wavers = true};
// The brightness is left at its default, as the colour comes from the muted recording or from the
// recipe's bands.
constexpr Shape kMuted     {.release = 0.22, .softOctaves = 2, .wavers = true};
// Silent after 0.33 s however long the key is held, so a row that uses it can do without a
// release.
constexpr Shape kTongued   {.decay = {0.11, 0}, .settle = {0.22, Shape::kSilence}, .ignoresRelease = true,
                            .softOctaves = 3.5, .fadeOctaves = 1};
constexpr Shape kHornCall  {.release = 0.45, .brightness = 8000, .softOctaves = 3.5};
constexpr Shape kAccented  {.decay = {0.12, 0}, .settle = {0.25, -6}, .release = 0.4, .softOctaves = 3,
                            .fadeOctaves = 3};
// Reaches -18 dB after 0.1 s, -8 after 1.1 and full only after 2 s. At -18 dB the filter is 3
// octaves down, at 1125 Hz instead of 9000, so the swell grows brighter as well as louder.
constexpr Shape kSwelling  {.attack = {0.1, -18}, .decay = {1, -8}, .settle = {0.9, 0}, .release = 0.45,
                            .brightness = 9000, .softOctaves = 2, .fadeOctaves = 2};
// The pitch starts an octave below the key and arrives after 0.24 s, just as the level peaks at
// 0.23. Change the two times together, or the peak falls on the slide.
constexpr Shape kRipped    {.attack = {0.03, -8}, .decay = {0.2, 0}, .settle = {0.3, -3}, .release = 0.4,
                            .softOctaves = 2, .fadeOctaves = 2, .scoopSemitones = 12, .scoopSeconds = 0.24};
// Key 60 starts at the pitch of key 56 and is in tune after 0.3 s.
constexpr Shape kSliding   {.release = 0.3, .brightness = 12000, .softOctaves = 3.5, .scoopSemitones = 4,
                            .scoopSeconds = 0.3};

// With `pedal` set, a released string goes on under the hold pedal; without the pedal it takes 3 s
// to fade.
constexpr Shape kHarpBright{.settle = kRingOn, .release = 3, .brightness = 9000, .softOctaves = 2.5, .pedal = true};
constexpr Shape kHarpMellow{.settle = kRingOn, .release = 4, .brightness = 2400, .softOctaves = 2, .pedal = true};
constexpr Shape kPianoSoft {.settle = kRingOn, .release = 0.35, .brightness = 16000, .softOctaves = 4.5,
                            .pedal = true, .stretched = true};
// The 6 octaves are counted over the whole range of velocities, of which the loud piano uses only
// 100 to 127, so its filter never comes near the bottom of that range.
constexpr Shape kPianoLoud {.settle = kRingOn, .release = 0.35, .brightness = 14000, .softOctaves = 6,
                            .pedal = true, .stretched = true};
// With 0 the filter ignores the velocity: a key struck hard has the same colour as one struck
// softly.
constexpr Shape kQuilled   {.settle = kRingOn, .release = 0.25, .softOctaves = 0};
constexpr Shape kFelted    {.settle = kRingOn, .release = 1.2, .brightness = 9000, .pedal = true};
constexpr Shape kHardMallet{.settle = kRingOn, .release = 3.5, .softOctaves = 2};
// Uses the same recordings as kHardMallet; the low filter, 2200 Hz against 16000, and the 2 ms of
// attack take the click off them.
constexpr Shape kSoftMallet{.attack = {0.002}, .settle = kRingOn, .release = 3.5, .brightness = 2200};
constexpr Shape kDrumhead  {.settle = kRingOn, .release = 3, .softOctaves = 4.5};
// The default steps stay at 0 dB, so the roll keeps its level until the key is released and then
// fades over 1.8 s.
constexpr Shape kRolled    {.release = 1.8, .brightness = 7000, .softOctaves = 4};

// clang-format on

// What all the strings share.

constexpr int kSwitch = 96;  // of the "/Vsw" tones

// The split is a parameter because not every caller wants the section's own: Slow passes kForte,
// so the slow celli are soft up to velocity 79, not just to 9.
Voicing Bowed(const Section& section, const Shape& shape, int forte) {
    return ByVelocity(Play(section.soft, shape), forte, Play(section.loud, shape));
}

Voicing Bowed(const Section& section) {
    return Bowed(section, kBowed, section.bowedForte);
}

// ByVelocity limits both layers of the sum to the hard strokes, so one layer sounds up to velocity
// 95 and two from 96 on, the spiccato lending its attack to the held note.
Voicing Switched(const Section& section) {
    return ByVelocity(Play(section.soft, kWarm), kSwitch,
                      Play(section.loud, kBowed) + Play(section.loudSpiccato, kBounced));
}

// The gain comes after the two are joined and so raises both. Inside one of the Play calls it
// would raise that side alone and leave a step at the split.
Voicing Spiccato(const Section& section) {
    return ByVelocity(Play(section.softSpiccato, kBounced), kForte, Play(section.loudSpiccato, kBounced))
        .Gain(1);
}

Voicing Pizzicato(const Section& section) {
    return ByVelocity(Play(section.softPizzicato, kPlucked), section.pluckedForte,
                      Play(section.loudPizzicato, kPlucked));
}

Voicing Tremolo(const Section& section) {
    return ByVelocity(Play(section.softTremolo, kBowed), kForte, Play(section.loudTremolo, kBowed)).Gain(-1);
}

Voicing Slow(const Section& section) {
    return Bowed(section, kSlowBowed, kForte);
}

// Both sides play the same recording, and only the shape differs. The gain stands inside, so it
// raises the accent alone.
Voicing Switched(const Soloist& soloist) {
    return ByVelocity(Play(soloist.vibrato, kSoloLegato), kSwitch,
                      Play(soloist.vibrato, kSoloAccent).Gain(4));
}

// Both layers take the same shape so that they start, settle and end together; otherwise moving
// controller 1 would change more than the vibrato.
Voicing Modulated(const Soloist& soloist, const Shape& shape) {
    return ByModulation(Play(soloist.plain, shape), Play(soloist.vibrato, shape));
}

// Takes a function from a section to a voicing and applies it to each section. An overloaded name
// such as Bowed cannot be passed, as the compiler could not choose between its versions; that is
// why ListTones wraps it in a lambda.
template <class Articulation>
Voicing LowStrings(Articulation play) {
    // From takes over the waves of the celli but not their velocities, gain or shape. Bowed like
    // this, the celli change to the loud recording at 80 with the basses and not at their own 10.
    return play(kBasses).From(48, play(kCellos));
}

// One pair of layers covers the whole keyboard: basses to key 40, celli from 41, violas from 55,
// violins from 64. Each From adds its section behind the ones before, so the keys must rise from
// call to call. Plucked violins likewise split at the basses' 80, not at 20.
template <class Articulation>
Voicing AllStrings(Articulation play) {
    return play(kBasses).From(41, play(kCellos)).From(55, play(kViolas)).From(64, play(kViolins));
}

// In unison where their ranges overlap, and far enough apart to beat instead of cancelling.
Voicing FluteAndPiccolo(const Recipe& flute, const Recipe& piccolo) {
    // The flute is alone up to key 73 and the piccolo from 97; between them both play, to either
    // side of the middle and 7 cents apart. At key 81, 880 Hz, that makes about 3.6 beats a
    // second.
    const Voicing low = Play(flute, kBlown);
    // This gain adds to the later one: the piccolo is at -2 dB alone and at -5 in the unison,
    // where the flute gives way by 2 as well.
    const Voicing high = Play(piccolo, kBlown).Gain(-2);
    return low.Keys(0, 73) + low.Keys(74, 96).Gain(-2).Pan(-24).Tune(0, -3) +
           high.Keys(74, 96).Gain(-3).Pan(24).Tune(0, 4) + high.Keys(97, 127);
}

}  // namespace

// clang-format off
std::vector<ToneRow> ListTones() {
    // The lambda has a single signature and picks the one-argument Bowed, which LowStrings and
    // AllStrings could not do from the name.
    const auto bowed = [](const Section& section) { return Bowed(section); };
    // Names keep the spelling and inner blanks of kToneTable, odd as some look. The order of the
    // words in a row matters: Character before From changes the lower waves only, and Gain after
    // it changes both. In the last timpani row the strokes end at key 59 and the roll is tuned
    // down by 24, so key 60 plays the roll of key 36 and key 83 that of 59.
    return {
        {"Violin Warm Section",  Play(kViolins.soft, kWarm)},
        {"Slow Violin Section",  Slow(kViolins)},
        {"Violin Section",       Bowed(kViolins)},
        {"Violin Section  /Vsw", Switched(kViolins)},
        {"Violins Spiccato",     Spiccato(kViolins)},
        {"Violins Pizzcato",     Pizzicato(kViolins)},
        {"Tremolo Violins",      Tremolo(kViolins)},
        {"Viola Warm Section",   Play(kViolas.soft, kWarm)},
        {"Slow Viola Section",   Slow(kViolas)},
        {"Viola Section",        Bowed(kViolas)},
        {"Viola Section   /Vsw", Switched(kViolas)},
        {"Violas Spiccato",      Spiccato(kViolas)},
        {"Violas Pizzcato",      Pizzicato(kViolas)},
        {"Tremolo Violas",       Tremolo(kViolas)},
        {"Cello Warm Section",   Play(kCellos.soft, kWarm)},
        {"Cello Section",        Bowed(kCellos)},
        {"Cello Section   /Vsw", Switched(kCellos)},
        {"Cellos Spiccato",      Spiccato(kCellos)},
        {"Cellos Pizzcato",      Pizzicato(kCellos)},
        {"Tremolo Cellos",       Tremolo(kCellos)},
        {"ContraBass Section",   Bowed(kBasses)},
        {"ContraBassesSpiccato", Spiccato(kBasses)},
        {"ContraBassesPizzcato", Pizzicato(kBasses)},
        {"Tremolo ContraBasses", Tremolo(kBasses)},
        // The bassoon lies 8 cents above the basses: in unison they drift in and out of phase, a slow swell.
        {"ContraBass&C.Basson",  Bowed(kBasses).Gain(-1.5) + Play(kBassoon.plain, kBlown).Character(-9).Gain(-5).Tune(0, 8)},
        {"ContraBasses/Cellos",  LowStrings(bowed)},
        {"Cbs/Vcs Spiccato",     LowStrings(Spiccato)},
        {"Cbs/Vcs Pizzcato",     LowStrings(Pizzicato)},
        {"Cbs/Vcs Tremolo",      LowStrings(Tremolo)},
        {"Slow Strings",         AllStrings(Slow)},
        {"Full Strings",         AllStrings(bowed)},
        {"FullStrings Tremolo",  AllStrings(Tremolo)},
        {"FullStrings Spiccato", AllStrings(Spiccato)},
        {"FullStrings Pizzcato", AllStrings(Pizzicato)},

        {"Violin Vibrato",       Play(kViolin.vibrato, kSoloViolin)},
        {"Violin",               Play(kViolin.plain, kSoloViolin)},
        {"Violin          /Msw", Modulated(kViolin, kSoloViolin)},
        {"Violin          /Vsw", Switched(kViolin)},
        {"Violin Spiccato",      Play(kViolin.plain, kSoloShort).Gain(3)},
        {"Violin Pizzcato",      Play(kViolinPlucked, kPlucked)},
        {"Violin Harmonics",     Play(kViolin.harmonics, kSoloLegato).Gain(-3)},
        {"Viola Vibrato",        Play(kViola.vibrato, kSolo)},
        {"Viola",                Play(kViola.plain, kSolo)},
        {"Viola           /Msw", Modulated(kViola, kSolo)},
        {"Viola           /Vsw", Switched(kViola)},
        {"Viola Spiccato",       Play(kViola.plain, kSoloShort).Gain(3)},
        {"Viola Pizzcato",       Play(kViolaPlucked, kPlucked).Keys(0, 92) +
                                 Play(kViolaPluckedTop, kPlucked).Keys(93, 127)},
        {"Viola Harmonics",      Play(kViola.harmonics, kSoloLegato).Gain(-3)},
        {"Cello Vibrato",        Play(kCello.vibrato, kSolo)},
        {"Cello",                Play(kCello.plain, kSolo)},
        {"Cello  /Msw",          Modulated(kCello, kSolo)},
        {"Cello  /Vsw",          Switched(kCello)},
        {"Cello Spiccato",       Play(kCello.plain, kSoloShort).Gain(3)},
        {"Cello Pizzcato",       Play(kCelloPlucked, kPlucked)},
        {"Cello Harmonics",      Play(kCello.harmonics, kSoloLegato).Gain(-3)},
        {"ContraBass Vibrato",   Play(kBass.vibrato, kSolo)},
        {"ContraBass",           Play(kBass.plain, kSolo)},
        {"ContraBass  /Msw",     Modulated(kBass, kSolo)},
        {"ContraBass  /Vsw",     Switched(kBass)},
        {"ContraBass Spiccato",  Play(kBass.plain, kSoloShort).Gain(3)},
        {"ContraBass Pizzcato",  Play(kBassPlucked, kPlucked)},
        {"ContraBass Harmonics", Play(kBass.harmonics, kSoloLegato).Gain(-3)},
        {"Harp 1",               Play(kHarp, kHarpBright)},
        {"Harp 2",               Play(kHarp, kHarpMellow)},

        {"Trumpet Section1",     Play(kTrumpets, kBrassy).Gain(1)},
        {"Trumpet Section2",     Play(kBrass, kBrassy).Gain(1)},
        {"Trumpet Section3",     Play(kTrumpets, kBlaring).Gain(1) + Play(kBrass, kBlaring).Gain(-2)},
        {"Trumpets Staccato",    Play(kTrumpets, kTongued).Gain(3)},
        {"Trombone Section1",    Play(kTrombones, kBrassy).Gain(1)},
        {"Trombone Section2",    Play(kTrombones, kRound).Gain(1)},
        {"Trombone Section3",    Play(kTrombones, kBlaring).Gain(1) + Play(kBrass, kBlaring).Gain(-2)},
        {"Trombones Staccato",   Play(kTrombones, kTongued).Gain(3)},
        {"Trombones Slide",      Play(kTrombones, kSliding).Gain(1)},
        {"Bass Trombone&Tuba",   Play(kTrombone, kBrassy).Character(-4).Gain(-2).Pan(-24).Tune(0, 4) +
                                 Play(kTuba, kRound).Gain(-2).Pan(24).Tune(0, -3)},
        {"Bs.Trombone/TB Sect.", Play(kTrombones, kBrassy).Character(-4).From(48, Play(kTrombones, kBrassy)).Gain(1)},
        {"Tuba/Tbs Staccato",    Play(kTubas, kTongued).From(46, Play(kTrombones, kTongued)).Gain(3)},
        {"French Horn Section",  Play(kHorns, kHornCall).Gain(1)},
        {"French Horns Accent",  Play(kHorns, kAccented).Gain(5.5)},
        {"French Horns Atack",   Play(kHorns, kHornCall) + Play(kTrombones, kTongued).Gain(-2)},
        {"French Horns Fat",     Play(kManyHorns, kHornCall).Gain(2)},
        {"French Horns Mute",    Play(kMutedHorns, kMuted).Gain(-3)},
        {"French Horns Swell",   Play(kHorns, kSwelling).Gain(3)},
        {"French Horns Rip",     Play(kHorns, kRipped).Gain(4)},
        {"Tessavilan Ensemble",  Play(kTubas, kBrassy).From(43, Play(kTrombones, kBrassy))
                                                      .From(62, Play(kTrumpets, kBrassy)).Gain(-1) +
                                 Play(kHorns, kHornCall).From(72, Play(kBrass, kBrassy)).Gain(-3)},

        {"Classical Trumpet",    Play(kTrumpet, kRound)},
        {"Trumpet 1",            Play(kTrumpet, kClarion)},
        {"Trumpet 2",            Play(kTrumpet, kBlaring).Character(2).Gain(1.5)},
        {"Trumpet Mute",         Play(kMutedTrumpet, kMuted).Gain(-3)},
        {"Piccolo Trumpet",      Play(kTrumpet, kBrassy).Character(7)},
        {"Cornet",               Play(kCornet, kBrassy)},
        {"Trombone",             Play(kTrombone, kBrassy)},
        {"Trombone Mute",        Play(kMutedTrombone, kMuted).Gain(-3)},
        {"Alto Trombone",        Play(kTrombone, kBrassy).Character(4)},
        {"Bass Trombone",        Play(kTrombone, kBrassy).Character(-4)},
        {"Tuba",                 Play(kTuba, kRound)},
        {"Tuba Staccato",        Play(kTonguedTuba, kTongued).Gain(2)},
        {"French Horn",          Play(kHorn, kRound)},
        {"French Horn Stop",     Play(kStoppedHorn, kMuted).Gain(-3)},
        {"French Horn Mute",     Play(kMutedHorn, kMuted).Gain(-3)},
        {"Flugelhorn",           Play(kFlugelhorn, kRound)},
        {"Euphonium",            Play(kTuba, kBrassy).Character(4)},

        {"Piccolo Vibrato",      Play(kPiccolo.vibrato, kBlown).Gain(-2)},
        {"Piccolo Flute 1",      Play(kPiccolo.plain, kBlown).Gain(-2)},
        {"Piccolo Flute 2",      Play(kPiccolo.plain, kBlownHard).Character(2).Gain(-0.5)},
        {"Flute Vibrato",        Play(kFlute.vibrato, kBlown).Gain(-1)},
        {"Flute Vibrato2",       Play(kFlute.vibrato, kBlownDark).Character(3).Gain(-1)},
        {"Flute",                Play(kFlute.plain, kBlown).Gain(-1)},
        {"Flute           /Msw", Modulated(kFlute, kBlown).Gain(-1)},
        {"Flute&Piccolo",        FluteAndPiccolo(kFlute.plain, kPiccolo.plain)},
        {"Flute&PiccoloVibrato", FluteAndPiccolo(kFlute.vibrato, kPiccolo.vibrato)},
        {"Alto Flute Vibrato",   Play(kFlute.vibrato, kBlownDark).Character(-4).Gain(-1)},
        {"Alto Flute",           Play(kFlute.plain, kBlownDark).Character(-4).Gain(-1)},
        {"Alto Flute      /Msw", Modulated(kFlute, kBlownDark).Character(-4).Gain(-1)},
        {"Bass Flute Vibrato",   Play(kFlute.vibrato, kBlownDark).Character(-8).Gain(-1)},
        {"Bass Flute",           Play(kFlute.plain, kBlownDark).Character(-8).Gain(-1)},
        {"Bass Flute      /Msw", Modulated(kFlute, kBlownDark).Character(-8).Gain(-1)},
        {"Clarinet 1",           Play(kClarinet, kBlown).Gain(-1)},
        {"Clarinet 2",           Play(kClarinet, kBlownDark).Character(-2).Gain(-1)},
        {"Bass Clarinet",        Play(kClarinet, kBlown).Character(-12)},
        {"Oboe Vibrato",         Play(kOboe.vibrato, kBlown).Gain(-1)},
        {"Oboe 1",               Play(kOboe.plain, kBlown).Gain(-1)},
        {"Oboe 2",               Play(kOboe.plain, kBlownDark).Character(-2).Gain(-1)},
        {"Oboe            /Msw", Modulated(kOboe, kBlown).Gain(-1)},
        {"English Horn Vibrato", Play(kEnglishHorn.vibrato, kBlown).Gain(-1)},
        {"English Horn 1",       Play(kEnglishHorn.plain, kBlown).Gain(-1)},
        {"English Horn 2",       Play(kEnglishHorn.plain, kBlownDark).Character(-2).Gain(-1)},
        {"ContraBasson",         Play(kBassoon.plain, kBlown).Character(-9)},
        {"Bassoon",              Play(kBassoon.vibrato, kBlown).Gain(-1)},
        {"Alto Sax",             Play(kAltoSax, kBlown)},

        {"Concert Piano",        ByVelocity(Play(kSoftPiano, kPianoSoft), 100, Play(kLoudPiano, kPianoLoud)).Gain(3)},
        {"Harpsichord",          Play(kHarpsichord, kQuilled).Gain(-1)},
        {"Celesta",              Play(kCelesta, kFelted).Gain(-1)},
        {"Marimba",              Play(kMarimba, kHardMallet).Gain(1)},
        {"Bass Marimba",         Play(kMarimba, kSoftMallet).Character(-5).Gain(1)},
        {"Xylophone",            Play(kXylophone, kHardMallet).Gain(3)},
        {"Glocken 1",            Play(kGlocken, kHardMallet).Gain(0)},
        {"Glocken 2",            Play(kGlocken, kSoftMallet).Character(-5).Gain(1)},
        {"Tubular-bell",         Play(kBells, kHardMallet)},
        {"Tubular-bell2",        Play(kBells, kSoftMallet).Gain(1)},
        {"Timpani",              Play(kTimpaniHit, kDrumhead).Gain(kTimpaniHitDecibels)},
        {"Timpani Roll",         Play(kTimpaniRoll, kRolled).Gain(kTimpaniRollDecibels)},
        {"Timpani/Timpani Roll", Play(kTimpaniHit, kDrumhead).Gain(kTimpaniHitDecibels).Keys(0, kTimpaniKeys.high) +
                                 Play(kTimpaniRoll, kRolled).Gain(kTimpaniRollDecibels)
                                     .Keys(kTimpaniKeys.high + 1, 127).Tune(-kTimpaniRollOffset)},
    };
}
// clang-format on

}  // namespace tessavilan
