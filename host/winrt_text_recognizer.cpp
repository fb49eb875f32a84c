// The recognition pipeline on the Windows Runtime: open the file, decode it (upright, scaled
// down to the engine's largest side), recognise it with the user's languages or "en-US".

#include "portable/ocr_errors.h"
#include "portable/ocr_pipeline_rules.h"
#include "portable/utf_conversion.h"
#include "text_recognizer.h"
#include "winrt_abi.h"

#include <roapi.h>
#include <winstring.h>

#include <algorithm>
#include <string>
#include <vector>

// Chains asynchronous runtime calls into one blocking function: RecognizeTextInImage starts each
// operation and await holds the thread until it ends, so it belongs on a thread that may sleep.
// Ref and HString own whatever the calls hand out, so an exception halfway releases everything
// taken so far. Failed codes pass through check to throwFailure, which must run on the same thread
// straight after the failing call, because the system records the description per thread. Nothing
// here initialises the Windows Runtime; that has to be done before the call.
extern "C" HRESULT WINAPI GetRestrictedErrorInfo(IUnknown** info);

namespace brevola::host {

namespace {

using namespace winrt_abi;

// Owns one reference to an interface.
template <class T>
class Ref {
public:
    Ref() = default;
    ~Ref() { reset(); }
    // A copy would release the same single reference a second time.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    explicit operator bool() const { return _p != nullptr; }
    // Drops the held reference first, since the callee overwrites the pointer without looking at
    // it.
    T** put() {
        reset();
        return &_p;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    void reset() {
        if (_p)
            _p->Release();
        _p = nullptr;
    }

private:
    T* _p = nullptr;
};

class HString {
public:
    HString() = default;
    explicit HString(std::wstring_view text) {
        check(WindowsCreateString(text.data(), static_cast<UINT32>(text.size()), &_h));
    }
    ~HString() {
        if (_h)
            WindowsDeleteString(_h);
    }
    HString(const HString&) = delete;
    HString& operator=(const HString&) = delete;
    HSTRING get() const { return _h; }
    // Unlike Ref::put this frees nothing, so pass it only while the handle is still empty.
    HSTRING* put() { return &_h; }
    // A null HSTRING is the runtime's empty string and gives an empty result. The cast works
    // because wchar_t is 16 bits wide on Windows.
    std::u16string text() const {
        UINT32 length = 0;
        const wchar_t* raw = WindowsGetStringRawBuffer(_h, &length);
        return std::u16string(reinterpret_cast<const char16_t*>(raw), length);
    }

    // A failed call throws its code with the description the system recorded for it, if any.
    static void check(HRESULT code);

private:
    HSTRING _h = nullptr;
};

// Takes ownership: the text is copied, then freed, so the caller must not use the BSTR again. Null
// gives an empty string.
std::u16string takeBstr(BSTR text) {
    std::u16string result;
    if (text) {
        result.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
        SysFreeString(text);
    }
    return result;
}

[[noreturn]] void throwFailure(HRESULT code) {
    Ref<IUnknown> info;
    std::u16string description;
    HRESULT describedCode = code;
    // S_FALSE means that nothing was recorded, and SUCCEEDED would let it through, hence the
    // comparison with S_OK.
    if (GetRestrictedErrorInfo(info.put()) == S_OK && info) {
        Ref<IRestrictedErrorInfoAbi> restricted;
        if (SUCCEEDED(info->QueryInterface(kRestrictedErrorInfoId, restricted.putVoid()))) {
            BSTR plain = nullptr, detailed = nullptr, capability = nullptr;
            if (SUCCEEDED(
                    restricted->GetErrorDetails(&plain, &describedCode, &detailed, &capability))) {
                // The detailed text wins and the plain one is used only when it is empty. Both are
                // taken either way, because taking is what frees them.
                description = takeBstr(detailed);
                auto fallback = takeBstr(plain);
                if (description.empty())
                    description = std::move(fallback);
                // Taken only to free it; the text is dropped.
                takeBstr(capability);
            }
        }
    }
    // Carries both codes, since the recorded description may belong to a different error than the
    // one being thrown. Without a record the two are equal.
    throw HResultError(code, std::move(description), describedCode);
}

// Only negative codes throw; S_FALSE and other success codes pass. The definition has to follow
// throwFailure, while the declaration in the class lets the constructor use it earlier.
void HString::check(HRESULT code) {
    if (FAILED(code))
        throwFailure(code);
}

void check(HRESULT code) {
    HString::check(code);
}

// Waits on this worker thread for an operation that gives an interface, and takes its result.
template <class T>
void await(IAsyncOperationAbi* operation, Ref<T>& result) {
    Ref<IAsyncInfoAbi> info;
    check(operation->QueryInterface(kAsyncInfoId, info.putVoid()));
    int32_t status = asyncStarted;
    // Sleeps 1, 2, 4, 8 and then 16 ms between polls, so short operations return quickly and long
    // ones cost little. There is no time limit.
    for (DWORD delay = 1;; delay = std::min<DWORD>(delay * 2, 16)) {
        check(info->get_Status(&status));
        if (status != asyncStarted)
            break;
        Sleep(delay);
    }
    if (status == asyncCanceled)
        throwFailure(HRESULT_FROM_WIN32(ERROR_CANCELLED));
    if (status == asyncError) {
        // Stays E_FAIL if the operation does not give its own code.
        HRESULT code = E_FAIL;
        info->get_ErrorCode(&code);
        // GetResults repeats the failure and records its description.
        Ref<IInspectable> ignored;
        const HRESULT again = operation->GetResults(ignored.put());
        throwFailure(FAILED(again) ? again : code);
    }
    // The pointer is stored as a T without a query, so T must be IInspectable or the very
    // interface the operation yields.
    check(operation->GetResults(reinterpret_cast<IInspectable**>(result.put())));
    // Success with a null result becomes an error, so callers can use the result without testing
    // it.
    if (!result)
        throwFailure(E_POINTER);
}

// T must be the interface that id names, as the pointer arrives untyped.
template <class T>
void factory(const wchar_t* className, const GUID& id, Ref<T>& result) {
    HString name{std::wstring_view(className)};
    check(RoGetActivationFactory(name.get(), id, result.putVoid()));
}

}  // namespace

std::string RecognizeTextInImage(const std::wstring& path) {
    // GetFileFromPathAsync takes only backslashes as separators, so the path is normalised first.
    const std::u16string filePath =
        NormalizePathSeparators(std::u16string(path.begin(), path.end()));

    Ref<IStorageFileStaticsAbi> files;
    factory(L"Windows.Storage.StorageFile", kStorageFileStaticsId, files);
    Ref<IAsyncOperationAbi> opening;
    HString pathText{
        std::wstring_view(reinterpret_cast<const wchar_t*>(filePath.data()), filePath.size())};
    check(files->GetFileFromPathAsync(pathText.get(), opening.put()));
    Ref<IStorageFileAbi> file;
    await(opening.get(), file);
    Ref<IAsyncOperationAbi> streaming;
    check(file->OpenAsync(kFileAccessModeRead, streaming.put()));
    Ref<IInspectable> stream;
    await(streaming.get(), stream);

    Ref<IBitmapDecoderStaticsAbi> decoders;
    factory(L"Windows.Graphics.Imaging.BitmapDecoder", kBitmapDecoderStaticsId, decoders);
    Ref<IAsyncOperationAbi> decoding;
    check(decoders->CreateAsync(stream.get(), decoding.put()));
    Ref<IInspectable> decoder;
    await(decoding.get(), decoder);

    Ref<IInspectable> transformObject;
    HString transformClass{std::wstring_view(L"Windows.Graphics.Imaging.BitmapTransform")};
    check(RoActivateInstance(transformClass.get(), transformObject.put()));
    Ref<IBitmapTransformAbi> transform;
    check(transformObject->QueryInterface(kBitmapTransformId, transform.putVoid()));

    Ref<IBitmapFrameAbi> frame;
    // The decoder object itself answers for the frame interfaces, so no frame is fetched by index.
    check(decoder->QueryInterface(kBitmapFrameId, frame.putVoid()));
    UINT32 width = 0, height = 0, maxDimension = 0;
    check(frame->get_PixelWidth(&width));
    check(frame->get_PixelHeight(&height));
    Ref<IOcrEngineStaticsAbi> engines;
    // Needed before decoding, because the engine's size limit decides the scaling; the same
    // factory creates the engine later.
    factory(L"Windows.Media.Ocr.OcrEngine", kOcrEngineStaticsId, engines);
    check(engines->get_MaxImageDimension(&maxDimension));
    // No value leaves the transform untouched and the image at its own size. Scaling has to be set
    // before the conversion below starts.
    if (const auto scaled = ScaledSizeForRecognition(width, height, maxDimension)) {
        check(transform->put_ScaledWidth(scaled->width));
        check(transform->put_ScaledHeight(scaled->height));
        check(transform->put_InterpolationMode(kInterpolationFant));
    }

    Ref<IBitmapFrameWithSoftwareBitmapAbi> frameBitmap;
    check(decoder->QueryInterface(kBitmapFrameWithSoftwareBitmapId, frameBitmap.putVoid()));
    Ref<IAsyncOperationAbi> converting;
    // Orientation is applied here because the recogniser receives only pixels, without the file's
    // EXIF data.
    check(frameBitmap->GetSoftwareBitmapTransformedAsync(kPixelFormatBgra8, kAlphaPremultiplied,
                                                         transform.get(), kRespectExifOrientation,
                                                         kDoNotColorManage, converting.put()));
    Ref<IInspectable> bitmap;
    await(converting.get(), bitmap);

    Ref<IOcrEngineAbi> engine;
    check(engines->TryCreateFromUserProfileLanguages(engine.put()));
    // Having no engine for the user's languages is reported as success with a null pointer, so
    // check alone would miss it.
    if (!engine) {
        Ref<ILanguageFactoryAbi> languages;
        factory(L"Windows.Globalization.Language", kLanguageFactoryId, languages);
        HString tag{std::wstring_view(L"en-US")};
        Ref<IInspectable> english;
        check(languages->CreateLanguage(tag.get(), english.put()));
        boolean supported = false;
        check(engines->IsLanguageSupported(english.get(), &supported));
        // If English is unsupported too, engine stays null and NoOcrLanguage is thrown below.
        if (supported)
            check(engines->TryCreateFromLanguage(english.get(), engine.put()));
    }
    if (!engine)
        throw NoOcrLanguage();

    Ref<IAsyncOperationAbi> recognizing;
    check(engine->RecognizeAsync(bitmap.get(), recognizing.put()));
    Ref<IOcrResultAbi> result;
    await(recognizing.get(), result);
    Ref<IVectorViewAbi> lines;
    check(result->get_Lines(lines.put()));
    std::vector<std::u16string> texts;
    UINT32 count = 0;
    // Without a list, count stays 0 and the loop is skipped.
    if (lines)
        check(lines->get_Size(&count));
    for (UINT32 i = 0; i < count; ++i) {
        Ref<IOcrLineAbi> line;
        check(lines->GetAt(i, reinterpret_cast<IInspectable**>(line.put())));
        // Declared inside the loop so that each pass starts with an empty handle, as put requires,
        // and frees it at the end.
        HString text;
        check(line->get_Text(text.put()));
        texts.push_back(text.text());
    }
    return Utf16ToUtf8Lossy(JoinRecognizedLines(texts));
}

}  // namespace brevola::host
