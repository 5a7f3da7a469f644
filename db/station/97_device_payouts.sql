/* The payout a hopper or the bill recycler is making: one row per device
   while it pays. GIVEN is the count the device was given, BOOKED the coins or
   bills already booked as paid (written in the transaction of their booking),
   ACKED 1 once the device took the command. A row left by a station that
   stopped midway tells the next start what the device still has to answer
   for: nothing is booked twice and nothing that left goes unbooked. */

CREATE TABLE DEVICE_PAYOUTS (
  CLIENT_IP   VARCHAR(64) NOT NULL,
  DEVICE      INTEGER NOT NULL,
  GIVEN       INTEGER NOT NULL,
  BOOKED      INTEGER DEFAULT 0 NOT NULL,
  ACKED       INTEGER DEFAULT 0 NOT NULL,
  CREATED     TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (CLIENT_IP, DEVICE)
);
