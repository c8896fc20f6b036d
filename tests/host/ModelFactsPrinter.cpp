// Prints a model's facts for the checks written as scripts:
//
//   oro_model_facts --models               every model's id, one a line
//   oro_model_facts MODEL_ID name          its product name
//   oro_model_facts MODEL_ID extension     its preset files' extension
//   oro_model_facts MODEL_ID lv2-uri       its LV2 URI
//   oro_model_facts MODEL_ID parameters    its parameter names, one a line
//   oro_model_facts MODEL_ID defaults      its parameters' defaults, one a line
//   oro_model_facts MODEL_ID settings      values to set through a host: index and value a line

#include <AllModelFacts.h>

#include <cstdio>
#include <cstring>

int main (int argc, char** argv)
{
    if (argc == 2 && std::strcmp (argv[1], "--models") == 0)
    {
        for (const auto* facts : oro::test::allModelFacts())
            std::printf ("%s\n", facts->id);
        return 0;
    }
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: oro_model_facts --models | MODEL_ID name|extension|lv2-uri|parameters|defaults|settings\n");
        return 2;
    }
    for (const auto* facts : oro::test::allModelFacts())
    {
        if (std::strcmp (facts->id, argv[1]) != 0)
            continue;
        if (std::strcmp (argv[2], "name") == 0)
            std::printf ("%s\n", facts->name);
        else if (std::strcmp (argv[2], "extension") == 0)
            std::printf ("%s\n", facts->extension);
        else if (std::strcmp (argv[2], "lv2-uri") == 0)
            std::printf ("%s\n", facts->lv2Uri);
        else if (std::strcmp (argv[2], "parameters") == 0)
            for (const auto& p : facts->parameters)
                std::printf ("%s\n", p.name);
        else if (std::strcmp (argv[2], "defaults") == 0)
            for (const auto& p : facts->parameters)
                std::printf ("%.9g\n", (double) p.defaultValue);
        else if (std::strcmp (argv[2], "settings") == 0)
            for (const auto& s : facts->hostSettings)
                std::printf ("%d %.9g\n", s.index, (double) s.value);
        else
            return 2;
        return 0;
    }
    std::fprintf (stderr, "no model %s\n", argv[1]);
    return 1;
}
