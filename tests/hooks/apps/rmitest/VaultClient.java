package rmitest;

import java.rmi.registry.LocateRegistry;
import java.util.List;

/**
 * Logs in and passes what the server made back: the token (a public field),
 * the account (a getter), a shelf (an array element), a receipt (a list
 * element), the stamp (a whole result), the whole session. Its own values
 * stay its own: the slot counter 1..3 (one of them equal to the level the
 * server gave), and the user name that came back in the session.
 */
public final class VaultClient {
    public static void main(String[] args) throws Exception {
        Vault vault = (Vault) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("vault");
        Pass pass = vault.login("alice-smith", "secret-word");
        String[] shelves = vault.shelves(pass.token);
        List<Long> receipts = vault.receipts(pass.token);
        long stamp = vault.stamp();
        int level = vault.level();
        System.out.println("level " + level);
        for (int slot = 1; slot <= 3; slot++) {
            vault.put(pass.token, pass.getAccount(), shelves[slot - 1], slot);
        }
        vault.confirm(pass.token, receipts.get(1), stamp);
        vault.greet(pass.user, pass.token);
        vault.logout(pass);
        System.exit(0);
    }
}
