package demo.bank;

import java.util.EventListener;

/** Told by the client's stub when one of its calls changed a balance. */
public interface BankListener extends EventListener {
    void balanceChanged(int account, long balance);
}
