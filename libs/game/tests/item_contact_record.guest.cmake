# Guest code of the contact-record lockstep test, laid out from its blocks
# at its guest address.
korv_guest_code(TARGET game_test_support NAME item_contact_record SOURCES item_contact_record.s BASE 0x80276CEC)
