package rmitest;

import java.util.ListResourceBundle;

/** A resource bundle that only the application's class loader finds. */
public final class Messages extends ListResourceBundle {
    @Override
    protected Object[][] getContents() {
        return new Object[][] {{"greeting", "hello"}};
    }
}
