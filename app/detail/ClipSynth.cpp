/*
 * Synthesizes sound effects and music loops as float samples and gives an audio system those it
 * lacks. A table pairs each name with a Generator, which makes its clip whole or starts from
 * silence and fills it piece by piece. ClipSynth::make builds one clip at once; a Batch notes the
 * missing names when constructed, and each step makes one piece, handing a clip over once its last
 * piece is in. addMissing runs a Batch to its end, while makeFor stops on a time budget so that
 * the work can be spread over frames.
 */
#include "app/detail/ClipSynth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"

namespace app {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();
constexpr float kRate = static_cast<float>(ClipSynth::kSampleRate);

// Equal temperament: 12 semitones double the frequency, so 0 gives 440 Hz, 12 gives 880 Hz and -12
// gives 220 Hz.
float noteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A range of a clip's samples, [from, to).
struct Span {
    std::size_t from = 0;
    std::size_t to = std::numeric_limits<std::size_t>::max();
};

// Adds a tone to `out` from `start` s for `length` s, only its samples inside `span`: sine plus a little
// of its octave, with a short attack and an exponential decay.
void addTone(std::vector<float>& out, float start, float length, float hz, float gain, float decay,
             float octave = 0.25f, Span span = {}) {
    const auto first = static_cast<std::size_t>(start * kRate);
    // `count` is relative to the tone's own start and is cut by the tone's length, the end of
    // `out` and the end of the span. With first = 100, a length of 80 samples and span [150, 200),
    // i runs from 50 to 79 and fills out[150] to out[179]. A tone outside the span or past the end
    // adds nothing.
    const std::size_t count =
        std::min({static_cast<std::size_t>(length * kRate), out.size() > first ? out.size() - first : 0,
                  span.to > first ? span.to - first : 0});
    for (std::size_t i = span.from > first ? span.from - first : 0; i < count; ++i) {
        // Time runs from the tone's start, not the span's, so envelope and phase carry on unbroken
        // when a later piece continues the tone.
        const float t = static_cast<float>(i) / kRate;
        // A 4 ms rise and a 10 ms fall to zero frame the decay; without them the tone would start
        // or stop with an audible click.
        const float env =
            std::min(1.0f, t / 0.004f) * std::exp(-t * decay) * std::min(1.0f, (length - t) / 0.01f);
        out[first + i] +=
            gain * env * (std::sin(kTwoPi * hz * t) + octave * std::sin(kTwoPi * 2.0f * hz * t));
    }
}

// A deterministic noise source (the same clip on every run).
float noise(std::uint32_t& state) {
    // Unsigned arithmetic wraps, so overflow is well defined here. The top 24 bits, which a float
    // holds exactly, are scaled to [-1, 1).
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

std::vector<float> silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

std::vector<float> click() {
    auto s = silence(0.045f);
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = std::exp(-t * 160.0f) * (0.5f * std::sin(kTwoPi * 1900.0f * t) + 0.2f * noise(seed));
    }
    return s;
}

std::vector<float> checkpoint() {
    auto s = silence(0.5f);
    addTone(s, 0.0f, 0.2f, noteHz(12), 0.35f, 9.0f);
    addTone(s, 0.1f, 0.4f, noteHz(19), 0.35f, 6.0f);
    return s;
}

// A star lighting on the completion dialog: a bright bell (a fifth and a high sparkle over it).
std::vector<float> star() {
    auto s = silence(0.7f);
    addTone(s, 0.0f, 0.7f, noteHz(19), 0.28f, 5.0f, 0.4f);
    addTone(s, 0.0f, 0.5f, noteHz(26), 0.16f, 7.0f, 0.2f);
    addTone(s, 0.03f, 0.25f, noteHz(38), 0.08f, 14.0f, 0.0f);
    return s;
}

std::vector<float> complete() {
    auto s = silence(1.4f);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    // Notes start 0.13 s apart but last 0.25 s, so they overlap. The last one starts at 0.39 s and
    // rings for 0.85 s, ending at 1.24 s, inside the 1.4 s clip.
    for (int i = 0; i < 4; ++i) {
        addTone(s, 0.13f * static_cast<float>(i), i == 3 ? 0.85f : 0.25f, noteHz(notes[i]), 0.3f,
                i == 3 ? 3.0f : 7.0f);
    }
    addTone(s, 0.39f, 0.85f, noteHz(10), 0.15f, 3.0f);
    return s;
}

std::vector<float> fail() {
    auto s = silence(0.9f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch slides from 330 Hz to about 177 Hz at 0.9 s. Phase is summed sample by sample
        // because the sine of frequency times t would make the pitch fall twice as fast.
        phase += kTwoPi * (330.0f - 170.0f * t) / kRate;
        // The first three terms of a square wave's series: odd harmonics, each weighted by one
        // over its number.
        const float square = std::sin(phase) + std::sin(3.0f * phase) / 3.0f + std::sin(5.0f * phase) / 5.0f;
        s[i] = 0.25f * square * std::min(1.0f, t / 0.01f) * std::min(1.0f, (0.9f - t) / 0.2f);
    }
    return s;
}

std::vector<float> timeUp() {
    auto s = silence(1.2f);
    for (int i = 0; i < 3; ++i) {
        addTone(s, 0.2f * static_cast<float>(i), 0.12f, 660.0f, 0.3f, 4.0f, 0.5f);
    }
    addTone(s, 0.6f, 0.55f, 440.0f, 0.32f, 2.5f, 0.5f);
    return s;
}

std::vector<float> hit() {
    auto s = silence(0.3f);
    std::uint32_t seed = 11;
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A thump falling from 120 Hz to 60 Hz over the 0.3 s, with the phase summed as in fail().
        // The noise has an extra decay, so it colours only the impact.
        phase += kTwoPi * (120.0f - 200.0f * t) / kRate;
        s[i] = std::exp(-t * 16.0f) * (0.55f * std::sin(phase) + 0.25f * noise(seed) * std::exp(-t * 40.0f));
    }
    return s;
}

// Two short high beeps: reverse selected.
std::vector<float> reverseBeep() {
    auto s = silence(0.32f);
    addTone(s, 0.0f, 0.1f, 1200.0f, 0.3f, 6.0f, 0.1f);
    addTone(s, 0.18f, 0.1f, 1200.0f, 0.3f, 6.0f, 0.1f);
    return s;
}

std::vector<float> purchase() {
    auto s = silence(0.5f);
    addTone(s, 0.0f, 0.09f, noteHz(14), 0.3f, 5.0f, 0.6f);
    addTone(s, 0.08f, 0.4f, noteHz(19), 0.3f, 6.0f, 0.6f);
    return s;
}

// A calm loop in four chords, two bars each; every note ends inside the loop, so that it joins
// seamlessly. Made a second of samples at a time (see Generator).
constexpr int kMusicBars = 8;

// Four beats to a bar: at 104 beats per minute the eight bars last about 18.46 s.
float musicSeconds(float bpm) {
    return 60.0f / bpm * 4.0f * static_cast<float>(kMusicBars);
}

void musicBar(std::vector<float>& s, float bpm, int transpose, int bar, Span span) {
    const float beat = 60.0f / bpm;
    const int roots[] = {-9, -12, -16, -14};  // C, A, F, G (below A4)
    const int thirds[] = {4, 3, 4, 4};
    // Each chord holds for two bars: bars 0 and 1 use the first root, 2 and 3 the second. A third
    // of 3 semitones makes the second chord minor; the others are major.
    const int root = roots[(bar / 2) % 4] + transpose;
    const int third = thirds[(bar / 2) % 4];
    const float barStart = beat * 4.0f * static_cast<float>(bar);
    for (int n : {0, third, 7}) {
        addTone(s, barStart, beat * 4.0f, noteHz(root + 12 + n), 0.045f, 0.4f, 0.1f, span);
    }
    for (int e = 0; e < 8; ++e) {
        // The bass plays eighth notes on the root, with the fifth on the fourth and eighth of
        // them. Each is shorter than its half-beat slot, so the last ends before the bar does.
        const int offset = (e % 4 == 3) ? 7 : 0;
        addTone(s, barStart + beat * 0.5f * static_cast<float>(e), beat * 0.45f, noteHz(root - 12 + offset),
                0.12f, 5.0f, 0.35f, span);
    }
    const int arpeggio[] = {0, third, 7, 12, 7, third, 0, 7};
    for (int e = 0; e < 8; ++e) {
        addTone(s, barStart + beat * 0.5f * static_cast<float>(e), beat * 0.48f,
                noteHz(root + 24 + arpeggio[e]), 0.05f, 9.0f, 0.2f, span);
    }
}

// Walks through every bar for each second and leaves it to addTone to drop what lies outside the
// span. A note crossing a second's boundary is added in two parts that meet exactly. Samples are
// added, not set, so each second must be run once only, though in any order.
void musicSecond(std::vector<float>& s, float bpm, int transpose, int second) {
    const auto from = static_cast<std::size_t>(second) * ClipSynth::kSampleRate;
    const Span span{from, from + ClipSynth::kSampleRate};
    for (int bar = 0; bar < kMusicBars; ++bar) {
        musicBar(s, bpm, transpose, bar, span);
    }
}

// One second of a four-cylinder drone at idle: whole-hertz harmonics, so the loop has no seam.
std::vector<float> engineDrone() {
    auto s = silence(1.0f);
    const std::pair<float, float> harmonics[] = {{30.0f, 0.30f},  {60.0f, 0.22f},  {90.0f, 0.12f},
                                                 {120.0f, 0.09f}, {180.0f, 0.05f}, {240.0f, 0.03f}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0f;
        for (const auto& [hz, gain] : harmonics) {
            v += gain * std::sin(kTwoPi * hz * t);
        }
        // The 15 Hz throb swings the level between 0.70 and 1.0 and also completes whole cycles in
        // the one-second loop.
        s[i] = 0.6f * v * (0.85f + 0.15f * std::sin(kTwoPi * 15.0f * t));
    }
    return s;
}

// A clip made in `parts` pieces: `start` gives its samples, silent, and each part adds to them (with no
// parts, `start` makes the whole clip).
struct Generator {
    std::function<std::vector<float>()> start;
    std::function<void(std::vector<float>&, int part)> part;
    int parts = 0;
};

// A clip made whole by one function.
Generator whole(std::vector<float> (*make)()) {
    return {make, {}, 0};
}

Generator musicLoop(float bpm, int transpose) {
    // The part count is rounded up: 18.46 s takes 19 parts, and the last one's span passes the end
    // of the clip, where addTone stops at the buffer's size.
    return {[bpm] { return silence(musicSeconds(bpm)); },
            [bpm, transpose](std::vector<float>& s, int second) { musicSecond(s, bpm, transpose, second); },
            static_cast<int>(std::ceil(musicSeconds(bpm)))};
}

const std::vector<std::pair<std::string_view, Generator>>& generators() {
    // Built on the first call and never changed afterwards, so the pointers generator() returns
    // and the name views, which refer to string literals, stay valid.
    static const std::vector<std::pair<std::string_view, Generator>> table = {
        {"click", whole(click)},
        {"checkpoint", whole(checkpoint)},
        {"complete", whole(complete)},
        {"star", whole(star)},
        {"fail", whole(fail)},
        {"timeup", whole(timeUp)},
        {"hit", whole(hit)},
        {"reverse", whole(reverseBeep)},
        {"purchase", whole(purchase)},
        {"music", musicLoop(104.0f, 0)},
        {"menumusic", musicLoop(92.0f, 5)},
        {"engine", whole(engineDrone)},
    };
    return table;
}

const Generator* generator(std::string_view name) {
    for (const auto& [n, g] : generators()) {
        if (n == name) {
            return &g;
        }
    }
    return nullptr;
}

engine::AudioClip namedClip(std::string_view name, std::vector<float> samples) {
    engine::AudioClip clip;
    clip.name = std::string(name);
    clip.sampleRate = ClipSynth::kSampleRate;
    clip.samples = std::move(samples);
    clip.lengthSeconds = static_cast<float>(clip.samples.size()) / kRate;
    return clip;
}

// A clip that is registered but has no samples counts as missing too.
bool lacks(const engine::AudioSystem& audio, std::string_view name) {
    const engine::AudioClip* existing = audio.clip(name);
    return !existing || existing->samples.empty();
}

}  // namespace

std::vector<std::string_view> ClipSynth::names() {
    std::vector<std::string_view> out;
    for (const auto& [name, g] : generators()) {
        out.push_back(name);
    }
    return out;
}

// An unknown name yields a clip of that name with no samples and a length of zero.
engine::AudioClip ClipSynth::make(std::string_view name) {
    std::vector<float> samples;
    if (const Generator* g = generator(name)) {
        samples = g->start();
        for (int part = 0; part < g->parts; ++part) {
            g->part(samples, part);
        }
    }
    return namedClip(name, std::move(samples));
}

int ClipSynth::addMissing(engine::AudioSystem& audio) {
    Batch batch(audio);
    while (batch.step()) {
    }
    return batch.added();
}

ClipSynth::Batch::Batch(engine::AudioSystem& audio) : audio_(audio) {
    for (std::string_view name : names()) {
        if (lacks(audio, name)) {
            missing_.push_back(name);
        }
    }
}

// Makes at least one piece even with a budget of zero, so repeated calls always finish. The clock
// is read only between pieces, so a call can overrun by the length of one.
bool ClipSynth::Batch::makeFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool more = step();
    while (more && std::chrono::steady_clock::now() < until) {
        more = step();
    }
    return more;
}

// Returns whether clips remain. A whole clip has no parts: start makes it and the same call hands
// it over. A loop of 19 parts takes 19 calls, the first of which also lays down the silence, and
// `samples_` holds the unfinished clip between them.
bool ClipSynth::Batch::step() {
    if (next_ == missing_.size()) {
        return false;
    }
    const std::string_view name = missing_[next_];
    // The lookup can't come back null: the names in `missing_` were taken from the same table.
    const Generator& g = *generator(name);
    if (part_ == 0) {
        samples_ = g.start();
    }
    if (part_ < g.parts) {
        g.part(samples_, part_);
    }
    if (++part_ >= g.parts) {
        audio_.addClip(namedClip(name, std::move(samples_)));
        samples_ = {};
        part_ = 0;
        ++next_;
    }
    return next_ < missing_.size();
}

}  // namespace app
