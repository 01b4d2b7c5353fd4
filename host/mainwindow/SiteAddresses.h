#pragma once

/// Our own web addresses, kept in this one place. The domain is a placeholder of ours until the
/// site exists.

/// The sponsor page's remote page; the connect address adds the application and version query.
inline constexpr char KVR_SITE_WEBFRAME[] = "https://www.tarnwell.example/_webframes/index.html";

/// The "Visit Tarnwell" items of the tray menu, in menu order.
struct KVR_SITELINK
{
    int command;
    const char* text;
    const char* address;
};
inline constexpr KVR_SITELINK KVR_SITE_LINKS[] = {
    {33013, "Tarnwell Home Page", "https://www.tarnwell.example/"},
    {33014, "Tarnwell Desk Tools", "https://www.tarnwell.example/desktools/"},
    {32813, "Tarnwell Photo Shelf", "https://www.tarnwell.example/photoshelf/"},
    {33015, "Kelvora Product Page", "https://www.tarnwell.example/kelvora/"},
    {32812, "Contact Us", "https://www.tarnwell.example/contact/"},
    {33018, "Newsletter", "https://www.tarnwell.example/newsletter/"},
    {33017, "Kelvora News", "https://www.tarnwell.example/kelvora/news/"},
};
