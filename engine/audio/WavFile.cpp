/*
 * Reads WAV files into float samples and writes float samples out as 16-bit PCM. Reading loads the
 * whole file, walks its chunks, remembers the format chunk and decodes the first data chunk it
 * meets; other chunks are skipped. Writing puts a header down first, appends samples after it, and
 * goes back to fill in the sizes on closing. Numbers are put together and taken apart byte by
 * byte, so the host's byte order does not matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kHeaderBytes = 44;

// Goes from the last byte to the first, so the highest byte is shifted up furthest: 44 AC 00 00
// gives 0xAC44 = 44100. `count` may be at most 4.
std::uint32_t ReadLittle(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

struct Format {
  std::uint16_t code = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
};

Format ReadFormat(const unsigned char* chunk, std::uint32_t size) {
  if (size < 16) throw std::runtime_error("its format chunk is too short");
  // Bytes 8 to 13, the byte rate and the block size, are passed over; Decode works the frame size
  // out from the channels and bits.
  Format format{static_cast<std::uint16_t>(ReadLittle(chunk, 2)), static_cast<int>(ReadLittle(chunk + 2, 2)),
                static_cast<int>(ReadLittle(chunk + 4, 4)), static_cast<int>(ReadLittle(chunk + 14, 2))};
  if (format.code == kFormatExtensible) {
    if (size < 26) throw std::runtime_error("its extensible format chunk is too short");
    // An extensible chunk carries the real format code in the first two bytes of its sub-format,
    // at offset 24, hence the minimum of 26 bytes.
    format.code = static_cast<std::uint16_t>(ReadLittle(chunk + 24, 2));
  }
  return format;
}

float DecodeSample(const unsigned char* bytes, const Format& format) {
  switch (format.bitsPerSample) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
      return (static_cast<float>(bytes[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(ReadLittle(bytes, 2))) / 32768.0f;
    case 24: {
      // Shifting up by 8 puts the sample's sign bit at the top of the 32 bits, and the signed
      // shift back copies it down: FF FF FF becomes 0xFFFFFF00, then -1, not 16777215.
      const auto raw = static_cast<std::int32_t>(ReadLittle(bytes, 3) << 8);
      return static_cast<float>(raw >> 8) / 8388608.0f;
    }
    default: {
      const std::uint32_t raw = ReadLittle(bytes, 4);
      if (format.code == kFormatFloat) {
        float value = 0.0f;
        std::memcpy(&value, &raw, sizeof value);
        return value;
      }
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
    }
  }
}

void CheckFormat(const Format& format) {
  const bool pcm = format.code == kFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                                 format.bitsPerSample == 24 || format.bitsPerSample == 32);
  const bool floating = format.code == kFormatFloat && format.bitsPerSample == 32;
  if (!pcm && !floating) {
    throw std::runtime_error("its sample format (code " + std::to_string(format.code) + ", " +
                             std::to_string(format.bitsPerSample) + " bits) is not 8/16/24/32-bit PCM or 32-bit float");
  }
  if (format.channels != 1 && format.channels != 2) {
    throw std::runtime_error("it has " + std::to_string(format.channels) + " channels; mono or stereo are played");
  }
  if (format.sampleRate < 1000 || format.sampleRate > 384000) {
    throw std::runtime_error("its sample rate " + std::to_string(format.sampleRate) + " Hz is out of range");
  }
}

SampleBuffer Decode(const unsigned char* data, std::uint32_t size, const Format& format) {
  // Has to come first: it rules out 0 channels and sample sizes below one byte, which would make
  // the division below one by 0.
  CheckFormat(format);
  const int bytesPerSample = format.bitsPerSample / 8;
  SampleBuffer buffer;
  buffer.sampleRate = format.sampleRate;
  buffer.channels = format.channels;
  // Dividing before multiplying keeps whole frames only: 10 bytes of 16-bit stereo are 10 / 4 = 2
  // frames, so 4 samples, and the last 2 bytes are dropped.
  const std::size_t count =
      size / static_cast<std::size_t>(bytesPerSample * format.channels) * static_cast<std::size_t>(format.channels);
  buffer.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    buffer.samples[i] = DecodeSample(data + i * static_cast<std::size_t>(bytesPerSample), format);
  }
  return buffer;
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("it cannot be opened");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutLittle(unsigned char* bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

SampleBuffer ReadWavFile(const std::filesystem::path& path) {
  const std::vector<unsigned char> bytes = ReadBytes(path);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw std::runtime_error("it is not a RIFF/WAVE file");
  }
  Format format;
  bool haveFormat = false;
  std::size_t offset = 12;
  while (offset + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + offset;
    // A truncated last chunk (an interrupted recording) is read as far as it goes.
    const auto size =
        static_cast<std::uint32_t>(std::min<std::size_t>(ReadLittle(chunk + 4, 4), bytes.size() - offset - 8));
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      format = ReadFormat(chunk + 8, size);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) throw std::runtime_error("its data comes before its format");
      return Decode(chunk + 8, size, format);
    }
    // Chunks start at even offsets, and the padding byte is not counted in the size: a chunk of 5
    // bytes moves the offset on by 8 + 5 + 1 = 14.
    offset += 8 + size + (size & 1u);
  }
  throw std::runtime_error("it has no data chunk");
}

WavWriter::WavWriter(const std::filesystem::path& path, int sampleRate, int channels)
    : out_(path, std::ios::binary | std::ios::trunc), sampleRate_(sampleRate), channels_(channels) {
  // Takes up the first 44 bytes so that samples land behind them; its sizes are not final until
  // Close. If the file did not open, nothing is thrown, and Write and Close do nothing.
  if (out_) WriteHeader();
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::Write(std::span<const float> samples) {
  if (!out_.is_open()) return;
  std::vector<unsigned char> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamping comes first because a louder sample would not fit 16 bits. 1 becomes 32767, -1
    // becomes -32767 and 0.5 becomes 16384; -32768 is never written.
    const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
    const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    PutLittle(&bytes[i * 2], static_cast<std::uint16_t>(value), 2);
  }
  out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  samplesWritten_ += samples.size();
}

void WavWriter::Close() {
  // Makes a second call harmless, such as the destructor's after an explicit Close.
  if (!out_.is_open()) return;
  out_.seekp(0);
  WriteHeader();
  out_.close();
}

void WavWriter::WriteHeader() {
  // `samplesWritten_` counts the samples of all channels, not frames. One second of 44.1 kHz
  // stereo is 88200 samples: 176400 data bytes, a RIFF size of 36 + 176400 = 176436, and a block
  // of 4 bytes. The data size is always even, so no padding byte is needed.
  const auto dataBytes = static_cast<std::uint32_t>(samplesWritten_ * 2);
  const auto blockAlign = static_cast<std::uint32_t>(channels_ * 2);
  unsigned char header[kHeaderBytes];
  std::memcpy(header, "RIFF", 4);
  PutLittle(header + 4, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes, 4);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  PutLittle(header + 16, 16, 4);
  PutLittle(header + 20, kFormatPcm, 2);
  PutLittle(header + 22, static_cast<std::uint32_t>(channels_), 2);
  PutLittle(header + 24, static_cast<std::uint32_t>(sampleRate_), 4);
  PutLittle(header + 28, static_cast<std::uint32_t>(sampleRate_) * blockAlign, 4);
  PutLittle(header + 32, blockAlign, 2);
  PutLittle(header + 34, 16, 2);
  std::memcpy(header + 36, "data", 4);
  PutLittle(header + 40, dataBytes, 4);
  out_.write(reinterpret_cast<const char*>(header), sizeof header);
}

}  // namespace engine
