#pragma once
// The dialogs and their parts that the layout file names, registered with the builder by the
// start-up before it hands the layout over.

namespace trivok {

class DialogClasses {
  public:
    static void registerAll();
};

}  // namespace trivok
