#pragma once

//==============================================================================
/**
    The product's own texts that the header and the About overlay show or
    open, in one place: title, version, and the maker's, update and About
    addresses. Every address here is an https address (WebLink opens nothing else).
*/
namespace ProductTexts
{
/** The product's title. */
inline constexpr const char* title = "VELMOR Tardivo";
/** The product's version, from the VERSION file ("1.2.0"); the update notice compares with it. */
inline constexpr const char* version = TARDIVO_VERSION_STRING;
/** Put before the version in the About overlay. */
inline constexpr const char* versionPrefix = "Version ";

/** The About overlay's link: its text and its address. */
inline constexpr const char* aboutLinkText = "velmor.audio/tardivo";
inline constexpr const char* aboutLinkAddress = "https://velmor.audio/tardivo";

/** The maker's button: its component name and the page it opens. */
inline constexpr const char* makerName = "VELMOR";
inline constexpr const char* makerPageAddress = "https://velmor.audio";

/** The update notice's label, and the address before the plug-in code that it opens. */
inline constexpr const char* updateLabel = "UPDATE AVAILABLE";
inline constexpr const char* updatePageAddressPrefix = "https://velmor.audio/update/";
} // namespace ProductTexts
