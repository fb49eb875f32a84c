/*
 * Lets C++ call Windows Runtime objects straight through their vtables. Factories yield
 * asynchronous operations, whose results feed the next step: file, stream, decoder, bitmap,
 * recognition result, lines. Calls report failure by HRESULT and deliver through out pointers; the
 * caller releases returned interfaces and deletes returned HSTRINGs. Method order and parameter
 * types are the binary contract, so a moved or dropped declaration would send calls to the wrong
 * function without a compile error.
 */
#pragma once
// The few Windows Runtime interfaces the recognition pipeline calls, declared at the ABI level
// (the cross compiler's headers have no projections of Windows.Storage.StorageFile,
// Windows.Graphics.Imaging or Windows.Media.Ocr). Only the vtable slots up to the last one used
// are declared, in their order; interface identifiers are given where the pipeline asks for an
// interface by QueryInterface or RoGetActivationFactory.

#include <windows.h>

#include <inspectable.h>

// COM interfaces are released through Release(), never deleted: they have no destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace brevola::host::winrt_abi {

// {5984C710-DAF2-43C8-8BB4-A4D3EACFD03F} Windows.Storage.IStorageFileStatics
inline constexpr GUID kStorageFileStaticsId = {
    0x5984C710, 0xDAF2, 0x43C8, {0x8B, 0xB4, 0xA4, 0xD3, 0xEA, 0xCF, 0xD0, 0x3F}};
// {438CCB26-BCEF-4E95-BAD6-23A822E58D01} Windows.Graphics.Imaging.IBitmapDecoderStatics
inline constexpr GUID kBitmapDecoderStaticsId = {
    0x438CCB26, 0xBCEF, 0x4E95, {0xBA, 0xD6, 0x23, 0xA8, 0x22, 0xE5, 0x8D, 0x01}};
// {72A49A1C-8081-438D-91BC-94ECFC8185C6} Windows.Graphics.Imaging.IBitmapFrame
inline constexpr GUID kBitmapFrameId = {
    0x72A49A1C, 0x8081, 0x438D, {0x91, 0xBC, 0x94, 0xEC, 0xFC, 0x81, 0x85, 0xC6}};
// {FE287C9A-420C-4963-87AD-691436E08383} Windows.Graphics.Imaging.IBitmapFrameWithSoftwareBitmap
inline constexpr GUID kBitmapFrameWithSoftwareBitmapId = {
    0xFE287C9A, 0x420C, 0x4963, {0x87, 0xAD, 0x69, 0x14, 0x36, 0xE0, 0x83, 0x83}};
// {AE755344-E268-4D35-ADCF-E995D31A8D34} Windows.Graphics.Imaging.IBitmapTransform
inline constexpr GUID kBitmapTransformId = {
    0xAE755344, 0xE268, 0x4D35, {0xAD, 0xCF, 0xE9, 0x95, 0xD3, 0x1A, 0x8D, 0x34}};
// {5BFFA85A-3384-3540-9940-699120D428A8} Windows.Media.Ocr.IOcrEngineStatics
inline constexpr GUID kOcrEngineStaticsId = {
    0x5BFFA85A, 0x3384, 0x3540, {0x99, 0x40, 0x69, 0x91, 0x20, 0xD4, 0x28, 0xA8}};
// {9B0252AC-0C27-44F8-B792-9793FB66C63E} Windows.Globalization.ILanguageFactory
inline constexpr GUID kLanguageFactoryId = {
    0x9B0252AC, 0x0C27, 0x44F8, {0xB7, 0x92, 0x97, 0x93, 0xFB, 0x66, 0xC6, 0x3E}};
// {00000036-0000-0000-C000-000000000046} IAsyncInfo
inline constexpr GUID kAsyncInfoId = {
    0x00000036, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {82BA7092-4C88-427D-A7BC-16DD93FEB67E} IRestrictedErrorInfo
inline constexpr GUID kRestrictedErrorInfoId = {
    0x82BA7092, 0x4C88, 0x427D, {0xA7, 0xBC, 0x16, 0xDD, 0x93, 0xFE, 0xB6, 0x7E}};

// The values get_Status writes. Only asyncStarted is unfinished; of the other three, only
// asyncCompleted has a result to fetch.
enum AsyncState : int32_t {
    asyncStarted = 0,
    asyncCompleted = 1,
    asyncCanceled = 2,
    asyncError = 3
};

// Enumeration values of the calls below.
inline constexpr int32_t kFileAccessModeRead = 0;
// For put_InterpolationMode, used when the image is scaled.
inline constexpr int32_t kInterpolationFant = 3;
// The pixel format and kAlphaPremultiplied go together as the first two arguments of the bitmap
// conversions.
inline constexpr int32_t kPixelFormatBgra8 = 87;
inline constexpr int32_t kAlphaPremultiplied = 0;
// Applies the rotation stored in a photo, so that its text comes out upright.
inline constexpr int32_t kRespectExifOrientation = 1;
inline constexpr int32_t kDoNotColorManage = 0;

// Reached by QueryInterface on the operation itself with kAsyncInfoId: Windows Runtime interfaces
// do not inherit from each other, so IAsyncOperationAbi has none of these methods.
struct IAsyncInfoAbi : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Status(int32_t* status) = 0;
    // Holds the reason of the failure once the status is asyncError.
    virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* code) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    // Allowed only after the operation has left asyncStarted.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

// IAsyncOperation<T> for an interface type T: every result here is an interface pointer.
struct IAsyncOperationAbi : IInspectable {
    // The handler can be set once; if the operation has already finished, it is still called.
    virtual HRESULT STDMETHODCALLTYPE put_Completed(IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(IUnknown** handler) = 0;
    // Valid only after completion. The pointer is the result type's default interface; any other
    // one, such as IBitmapFrameAbi on a decoder, has to be asked for by QueryInterface.
    virtual HRESULT STDMETHODCALLTYPE GetResults(IInspectable** results) = 0;
};

struct IStorageFileStaticsAbi : IInspectable {
    // Takes an absolute path with backslashes, which is why NormalizePathSeparators exists.
    virtual HRESULT STDMETHODCALLTYPE GetFileFromPathAsync(HSTRING path,
                                                           IAsyncOperationAbi** operation) = 0;
};

// The two getters keep OpenAsync in place: IUnknown and IInspectable fill slots 0 to 5, the
// getters 6 and 7, so OpenAsync is slot 8.
struct IStorageFileAbi : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_FileType(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentType(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenAsync(int32_t accessMode,
                                                IAsyncOperationAbi** operation) = 0;
};

// Eight methods stand before CreateAsync and put it at slot 14.
struct IBitmapDecoderStaticsAbi : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_BmpDecoderId(GUID* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_JpegDecoderId(GUID* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PngDecoderId(GUID* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TiffDecoderId(GUID* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_GifDecoderId(GUID* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_JpegXRDecoderId(GUID* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IcoDecoderId(GUID* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDecoderInformationEnumerator(IInspectable** value) = 0;
    // The callee uses the stream as an IRandomAccessStream without asking, so the pointer must
    // already be that interface although the declared type is wider.
    virtual HRESULT STDMETHODCALLTYPE CreateAsync(IInspectable* stream,
                                                  IAsyncOperationAbi** operation) = 0;
};

struct IBitmapFrameAbi : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetThumbnailAsync(IAsyncOperationAbi** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BitmapProperties(IInspectable** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BitmapPixelFormat(int32_t* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BitmapAlphaMode(int32_t* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DpiX(double* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DpiY(double* value) = 0;
    // The stored width, before any EXIF rotation; with the height it is what
    // ScaledSizeForRecognition needs.
    virtual HRESULT STDMETHODCALLTYPE get_PixelWidth(UINT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PixelHeight(UINT32* value) = 0;
};

// A separate interface of the same frame object, obtained with kBitmapFrameWithSoftwareBitmapId.
struct IBitmapFrameWithSoftwareBitmapAbi : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetSoftwareBitmapAsync(IAsyncOperationAbi** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSoftwareBitmapConvertedAsync(
        int32_t pixelFormat, int32_t alphaMode, IAsyncOperationAbi** operation) = 0;
    // The transform must be an IBitmapTransform pointer with its sizes already set.
    virtual HRESULT STDMETHODCALLTYPE GetSoftwareBitmapTransformedAsync(
        int32_t pixelFormat, int32_t alphaMode, IInspectable* transform,
        int32_t exifOrientationMode, int32_t colorManagementMode,
        IAsyncOperationAbi** operation) = 0;
};

// Width and height are set independently and nothing here keeps the aspect ratio, so both values
// of a ScaledSize belong together.
struct IBitmapTransformAbi : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_ScaledWidth(UINT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ScaledWidth(UINT32 value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ScaledHeight(UINT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ScaledHeight(UINT32 value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_InterpolationMode(int32_t* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_InterpolationMode(int32_t value) = 0;
};

struct IOcrEngineAbi : IInspectable {
    // Expects a software bitmap with neither side above get_MaxImageDimension.
    virtual HRESULT STDMETHODCALLTYPE RecognizeAsync(IInspectable* bitmap,
                                                     IAsyncOperationAbi** operation) = 0;
};

struct IOcrEngineStaticsAbi : IInspectable {
    // A static property, so the limit can be read from the factory before an engine exists.
    virtual HRESULT STDMETHODCALLTYPE get_MaxImageDimension(UINT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AvailableRecognizerLanguages(IInspectable** value) = 0;
    // The lower-case boolean is the one-byte Windows Runtime type, not the four-byte BOOL.
    virtual HRESULT STDMETHODCALLTYPE IsLanguageSupported(IInspectable* language,
                                                          boolean* supported) = 0;
    // Like the next method, it can succeed and still give a null engine when no recogniser fits,
    // so both the HRESULT and the pointer need a check.
    virtual HRESULT STDMETHODCALLTYPE TryCreateFromLanguage(IInspectable* language,
                                                            IOcrEngineAbi** engine) = 0;
    virtual HRESULT STDMETHODCALLTYPE TryCreateFromUserProfileLanguages(IOcrEngineAbi** engine) = 0;
};

// Makes the language object that TryCreateFromLanguage takes, from a tag such as "en-US".
struct ILanguageFactoryAbi : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateLanguage(HSTRING languageTag,
                                                     IInspectable** language) = 0;
};

// IVectorView<T> for an interface type T.
struct IVectorViewAbi : IInspectable {
    // Valid for indexes below get_Size; beyond that the call fails with E_BOUNDS. Each item is
    // returned with its own reference.
    virtual HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, IInspectable** item) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) = 0;
};

struct IOcrResultAbi : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Lines(IVectorViewAbi** lines) = 0;
};

struct IOcrLineAbi : IInspectable {
    // Declared to hold its slot, so that get_Text stays at slot 7.
    virtual HRESULT STDMETHODCALLTYPE get_Words(IInspectable** words) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Text(HSTRING* text) = 0;
};

// Derives from IUnknown, not IInspectable, so its first method is slot 3; the other base would
// shift both calls by three slots.
struct IRestrictedErrorInfoAbi : IUnknown {
    // The strings are BSTRs that the caller frees with SysFreeString. The error value tells which
    // failure the texts belong to, the distinction HResultError keeps as descriptionCode.
    virtual HRESULT STDMETHODCALLTYPE GetErrorDetails(BSTR* description, HRESULT* error,
                                                      BSTR* restrictedDescription,
                                                      BSTR* capabilitySid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetReference(BSTR* reference) = 0;
};

}  // namespace brevola::host::winrt_abi

#pragma GCC diagnostic pop
