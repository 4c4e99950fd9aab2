#include "modernpage.h"

#include "stylerules.h"

QString BuildModernPage(const SchemeDocument &document)
{
    return QStringLiteral("<!DOCTYPE html>\r\n"
                          "<html lang=\"de\">\r\n"
                          "<head>\r\n"
                          "<meta charset=\"utf-8\">\r\n"
                          "<title>Bildlaufleisten f&uuml;r heutige Browser</title>\r\n"
                          "<style>\r\n")
        + modernStyleRules(document)
        + QStringLiteral("\r\n"
                         "</style>\r\n"
                         "</head>\r\n"
                         "<body>\r\n"
                         "</body>\r\n"
                         "</html>");
}

QString BuildModernPage(const TColorScheme &scheme)
{
    return BuildModernPage(SchemeDocument{scheme, {}});
}
