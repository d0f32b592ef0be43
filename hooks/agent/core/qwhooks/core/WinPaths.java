package qwhooks.core;

import java.io.File;

/**
 * Windows paths as the plug-in writes them, turned into paths of the machine
 * this VM runs on. Under Wine the drive Z: is the Unix root and every other
 * drive is a link in the prefix's dosdevices folder; on Windows itself a
 * path stays as it is.
 */
final class WinPaths {
    private WinPaths() {}

    static boolean onWindows() {
        return File.separatorChar == '\\';
    }

    /** The local file for a Windows path, or null when it cannot be mapped. */
    static File toLocal(String windowsPath) {
        String p = windowsPath.trim();
        if (p.isEmpty()) return null;
        if (onWindows()) return new File(p);
        if (p.length() < 2 || p.charAt(1) != ':' || !Character.isLetter(p.charAt(0))) {
            // Already a local path (or a relative one): kept as it is.
            return p.indexOf('\\') >= 0 ? null : new File(p);
        }
        char drive = Character.toLowerCase(p.charAt(0));
        String rest = p.substring(2).replace('\\', '/');
        if (drive == 'z') return new File(rest.isEmpty() ? "/" : rest);
        File devices = new File(winePrefix(), "dosdevices");
        return new File(new File(devices, drive + ":"), rest);
    }

    static String winePrefix() {
        String prefix = System.getenv("WINEPREFIX");
        if (prefix != null && !prefix.isEmpty()) return prefix;
        return System.getProperty("user.home") + "/.wine";
    }
}
