// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the game's four WAV sound effects into the folder named by the first argument.
//
// The output must be the same bytes on every machine and compiler, so the program uses only the
// four basic floating-point operations (with contraction off for this file) and its own sine,
// exponential and noise generator; nothing from <cmath> that a library version could change.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/wav.h"

namespace {

constexpr int kSampleRate = 22050;
// Every sound is scaled so that its loudest sample sits here: about -4.4 dBFS.
constexpr double kPeakLevel = 0.6;
constexpr double kFullScale = 32767.0;

using Signal = std::vector<double>;

// ---- Arithmetic that does not depend on the maths library ----

// Largest integer not above x, for the small magnitudes used here.
double floorOf(double x)
{
    double truncated = static_cast<double>(static_cast<long long>(x));
    return truncated > x ? truncated - 1.0 : truncated;
}

// sin(2 pi turns), by folding into a quarter turn and a Taylor series good to about 1e-11.
double sinTurns(double turns)
{
    double t = turns - floorOf(turns);
    if (t >= 0.5) t -= 1.0;
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    double x = 6.283185307179586 * t;
    double x2 = x * x;
    double sum = 1.0;
    for (int n = 15; n >= 3; n -= 2) {
        sum = 1.0 - x2 / static_cast<double>(n * (n - 1)) * sum;
    }
    return x * sum;
}

double cosTurns(double turns) { return sinTurns(turns + 0.25); }

// e^x for the modest arguments of envelopes: a short series on x / 1024, squared ten times.
double expOf(double x)
{
    double y = x / 1024.0;
    double sum = 1.0;
    for (int n = 10; n >= 1; --n) {
        sum = 1.0 + y / static_cast<double>(n) * sum;
    }
    for (int i = 0; i < 10; ++i) {
        sum *= sum;
    }
    return sum;
}

// 0 at u = 0 rising smoothly to 1 at u = 1: the raised-cosine edge that keeps starts and ends
// free of clicks.
double smoothEdge(double u)
{
    if (u <= 0.0) return 0.0;
    if (u >= 1.0) return 1.0;
    double s = sinTurns(u / 4.0);
    return s * s;
}

size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5); }

// ---- Sound events ----

// A smooth attack, an exponential decay and a smooth release at the end of its length.
struct Envelope {
    double attack;   // seconds to full level
    double decay;    // seconds for the level to fall by 1/e
    double release;  // seconds of fade before the end
};

double envelopeAt(const Envelope& envelope, double t, double length)
{
    return smoothEdge(t / envelope.attack) * expOf(-t / envelope.decay) *
           smoothEdge((length - t) / envelope.release);
}

// One overtone of a tone: frequency ratio, level, and how much faster (below 1) it dies away.
struct Partial {
    double ratio;
    double level;
    double decayScale;
};

// A pitched note whose frequency glides linearly from startHz to endHz over its length.
struct Tone {
    double start;
    double length;
    double startHz;
    double endHz;
    double level;
    Envelope envelope;
};

// A burst of filtered noise; each burst has its own fixed seed.
struct NoiseBurst {
    double start;
    double length;
    double centreHz;
    double q;
    double level;
    Envelope envelope;
    uint32_t seed;
};

// Deterministic white noise in [-1, 1): a 32-bit xorshift generator.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(static_cast<int32_t>(state_)) / 2147483648.0;
    }

private:
    uint32_t state_;
};

// A second-order band-pass (the bilinear-transform "cookbook" biquad), 0 dB at its centre.
class BandPass {
public:
    BandPass(double centreHz, double q)
    {
        double w = centreHz / kSampleRate;  // in turns per sample
        double alpha = sinTurns(w) / (2.0 * q);
        double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        a1_ = -2.0 * cosTurns(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double step(double in)
    {
        // b1 is 0 and b2 is -b0 for this shape.
        double out = b0_ * (in - in2_) - a1_ * out1_ - a2_ * out2_;
        in2_ = in1_;
        in1_ = in;
        out2_ = out1_;
        out1_ = out;
        return out;
    }

private:
    double b0_;
    double a1_;
    double a2_;
    double in1_ = 0.0;
    double in2_ = 0.0;
    double out1_ = 0.0;
    double out2_ = 0.0;
};

void growTo(Signal* signal, size_t count)
{
    if (signal->size() < count) signal->resize(count, 0.0);
}

void addTone(Signal* signal, const Tone& tone, const std::vector<Partial>& partials)
{
    size_t first = samplesFor(tone.start);
    size_t count = samplesFor(tone.length);
    growTo(signal, first + count);
    // One phase per partial, in turns: a shared wrapped phase times a non-integer ratio would jump.
    std::vector<double> phases(partials.size(), 0.0);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double hz = tone.startHz + (tone.endHz - tone.startHz) * (t / tone.length);
        double sample = 0.0;
        for (size_t p = 0; p < partials.size(); ++p) {
            Envelope envelope = tone.envelope;
            envelope.decay *= partials[p].decayScale;
            sample += partials[p].level * envelopeAt(envelope, t, tone.length) * sinTurns(phases[p]);
            phases[p] += partials[p].ratio * hz / kSampleRate;
            phases[p] -= floorOf(phases[p]);
        }
        (*signal)[first + i] += tone.level * sample;
    }
}

void addNoiseBurst(Signal* signal, const NoiseBurst& burst)
{
    size_t first = samplesFor(burst.start);
    size_t count = samplesFor(burst.length);
    growTo(signal, first + count);
    NoiseSource noise(burst.seed);
    BandPass filter(burst.centreHz, burst.q);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double filtered = filter.step(noise.next());
        (*signal)[first + i] += burst.level * envelopeAt(burst.envelope, t, burst.length) * filtered;
    }
}

// ---- The four sounds ----

// A soft wooden tick: a low-mid tone with a quickly fading overtone and a breath of noise.
Signal makeButtonClick()
{
    static const std::vector<Partial> partials = {{0.48, 0.35, 1.6}, {1.0, 1.0, 1.0}, {2.63, 0.22, 0.45}};
    Signal signal;
    addTone(&signal, {0.0, 0.032, 1250.0, 1180.0, 1.0, {0.0008, 0.005, 0.008}}, partials);
    addNoiseBurst(&signal, {0.0, 0.012, 2600.0, 0.7, 0.25, {0.0004, 0.0018, 0.004}, 0x1F2E3D4Cu});
    return signal;
}

// A card snapping off the thumb: a bright band of noise with a short body under it and a faint
// second tick as the card lands.
Signal makeCardFlick()
{
    static const NoiseBurst bursts[] = {
        {0.0, 0.070, 3400.0, 1.4, 1.0, {0.0004, 0.009, 0.020}, 0x9E3779B9u},
        {0.0, 0.090, 900.0, 0.9, 0.35, {0.0010, 0.020, 0.035}, 0x85EBCA6Bu},
        {0.018, 0.040, 5200.0, 1.8, 0.30, {0.0005, 0.006, 0.015}, 0xC2B2AE35u},
    };
    Signal signal;
    for (const NoiseBurst& burst : bursts) addNoiseBurst(&signal, burst);
    return signal;
}

// A rising C major arpeggio on a marimba-like bar that blooms into a ringing chord.
Signal makeGameWon()
{
    static const std::vector<Partial> bar = {{1.0, 1.0, 1.0}, {2.0, 0.12, 0.5}, {3.93, 0.22, 0.18}};
    static const Tone notes[] = {
        {0.00, 0.60, 523.25, 523.25, 0.80, {0.004, 0.22, 0.15}},   // C5
        {0.11, 0.60, 659.26, 659.26, 0.80, {0.004, 0.22, 0.15}},   // E5
        {0.22, 0.60, 783.99, 783.99, 0.80, {0.004, 0.22, 0.15}},   // G5
        {0.33, 0.60, 1046.50, 1046.50, 0.85, {0.004, 0.22, 0.15}}, // C6
        {0.50, 1.10, 523.25, 523.25, 0.45, {0.006, 0.50, 0.35}},   // the closing chord: C5
        {0.50, 1.10, 783.99, 783.99, 0.45, {0.006, 0.50, 0.35}},   // G5
        {0.50, 1.10, 1046.50, 1046.50, 0.60, {0.006, 0.50, 0.35}}, // C6
        {0.52, 1.08, 1318.51, 1318.51, 0.55, {0.006, 0.45, 0.35}}, // E6, a touch late like a roll
    };
    Signal signal;
    for (const Tone& note : notes) addTone(&signal, note, bar);
    return signal;
}

// The refusal: a soft two-note "bonk" falling a fifth, each note sagging a little in pitch.
Signal makeRefusal()
{
    static const std::vector<Partial> round = {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.6}, {3.0, 0.08, 0.4}};
    Signal signal;
    addTone(&signal, {0.000, 0.100, 587.33, 570.0, 1.0, {0.004, 0.080, 0.025}}, round);
    addTone(&signal, {0.085, 0.115, 392.00, 376.0, 1.0, {0.004, 0.070, 0.040}}, round);
    return signal;
}

// ---- Output ----

std::vector<int16_t> toPcm16(const Signal& signal)
{
    double peak = 0.0;
    for (double sample : signal) {
        double magnitude = sample < 0.0 ? -sample : sample;
        if (magnitude > peak) peak = magnitude;
    }
    double gain = peak > 0.0 ? kPeakLevel * kFullScale / peak : 0.0;
    std::vector<int16_t> pcm;
    pcm.reserve(signal.size());
    for (double sample : signal) {
        double scaled = floorOf(sample * gain + 0.5);
        if (scaled > kFullScale) scaled = kFullScale;
        if (scaled < -kFullScale) scaled = -kFullScale;
        pcm.push_back(static_cast<int16_t>(scaled));
    }
    return pcm;
}

void put16(std::vector<uint8_t>* out, uint32_t value)
{
    out->push_back(static_cast<uint8_t>(value & 0xFF));
    out->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>* out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putTag(std::vector<uint8_t>* out, const char* tag) { out->insert(out->end(), tag, tag + 4); }

// A canonical 44-byte-header RIFF WAVE image: 16-bit PCM, mono.
std::vector<uint8_t> wavImage(const std::vector<int16_t>& pcm)
{
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(&out, "RIFF");
    put32(&out, 36 + dataBytes);
    putTag(&out, "WAVE");
    putTag(&out, "fmt ");
    put32(&out, 16);
    put16(&out, 1);  // PCM
    put16(&out, 1);  // mono
    put32(&out, kSampleRate);
    put32(&out, kSampleRate * 2);  // bytes per second
    put16(&out, 2);                // bytes per frame
    put16(&out, 16);               // bits per sample
    putTag(&out, "data");
    put32(&out, dataBytes);
    for (int16_t sample : pcm) put16(&out, static_cast<uint16_t>(sample));
    return out;
}

// The game's own reader must accept the image exactly as written.
bool readsBack(const std::vector<uint8_t>& image, size_t sampleCount)
{
    os::SoundClip clip;
    return os::parseWav(image.data(), image.size(), &clip) && clip.channels == 1 && clip.bitsPerSample == 16 &&
           clip.sampleRate == static_cast<uint32_t>(kSampleRate) && clip.samples.size() == sampleCount * 2;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

struct SoundFile {
    const char* name;
    Signal (*make)();
};

constexpr SoundFile kSoundFiles[] = {
    {"VantrelWorks_ButtonClick.wav", makeButtonClick},
    {"VantrelWorks_Cardflick.wav", makeCardFlick},
    {"VantrelWorks_GameWon.wav", makeGameWon},
    {"Default.wav", makeRefusal},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const SoundFile& sound : kSoundFiles) {
        std::vector<int16_t> pcm = toPcm16(sound.make());
        std::vector<uint8_t> image = wavImage(pcm);
        if (!readsBack(image, pcm.size())) {
            std::fprintf(stderr, "make_sounds: %s does not read back as 16-bit mono PCM\n", sound.name);
            return 1;
        }
        const std::string path = folder + "/" + sound.name;
        if (!writeFile(path, image)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
